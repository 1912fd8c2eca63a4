"""Arrays: broadcasting, each element the single lookup's answer, and the
texts' doubles worked out in numpy equal to the library's texts read back."""

import numpy as np
import pytest

import vapor
from vapor._biblioteca import texto
from vapor._cercano import cercanos


def test_cada_elemento_es_la_consulta_sola():
    presiones = np.array([6000, 5999, 20000, 1.5e5, 32e6])
    valores = np.array([[45.0], [200.5], [700.0], [1e9]])
    r = vapor.vaptab(presiones, "T", valores)
    assert r.shape == (4, 5) and list(r) == ["T", "P", "v", "u", "h", "s", "mensaje"]
    for i, v in enumerate(valores[:, 0]):
        for j, p in enumerate(presiones):
            try:
                e = vapor.vaptab(p, "T", v)
            except vapor.SinEstado as s:
                assert r["mensaje"][i, j] == str(s) and r.codigos[i, j] == s.codigo
                assert all(np.isnan(r[c][i, j]) for c in "TPvuhs") and r.texto("h")[i, j] == ""
                continue
            assert r["mensaje"][i, j] == "" and r.codigos[i, j] == 0
            assert {c: r[c][i, j] for c in e} == dict(e)
            assert {c: r.texto(c)[i, j] for c in e} == {c: e.texto(c) for c in e}
            assert r.float32("h")[i, j] == np.float32(e.float32("h"))
    assert set(r["mensaje"].ravel()) == {"", "PRESION FUERA DE RANGO",
                                         "EL VALOR NO ESTA AL MENOS EN UNA TABLA"}


def test_liqvap_con_propiedades_por_elemento():
    r = vapor.liqvap(["T", "hg", 8, "0xb"], [100, 2700, 2000, 7])
    esperado = [vapor.liqvap("T", 100), None, vapor.liqvap(8, 2000), vapor.liqvap(11, 7)]
    for i, e in enumerate(esperado):
        if e is None:
            assert r["mensaje"][i] == "¡VALOR FUERA DE RANGO!" and np.isnan(r.hfg[i])
        else:
            assert {c: r[c][i] for c in e} == dict(e)


@pytest.mark.parametrize("llamada, dice", [
    (lambda: vapor.vaptab([20000, np.nan], "T", 200), r"presión NaN: dé un número \(posición 1\)"),
    (lambda: vapor.vaptab(20000, ["T", "x"], 200), r"propiedad desconocida 'x'.*\(posición 1\)"),
    (lambda: vapor.liqvap("T", np.array(["100", "", "3"], dtype=object)),
     r"falta el valor.*\(posición 1\)"),
    (lambda: vapor.liqvap("T", np.array([[1.0, 2.0], [3.0, np.nan]])), r"\(posición \(1, 1\)\)"),
])
def test_argumento_malo_nombra_su_posicion(llamada, dice):
    with pytest.raises(ValueError, match=dice):
        llamada()


def _bits(b):
    return np.asarray(b, dtype=np.uint64).astype(np.uint32).view(np.float32)


def _muestra():
    """Floats of every binade, those around every power of ten and binade
    edge, a dense run where the sixth place is often exactly halfway, and
    what the lookups give."""
    rng = np.random.default_rng(7)
    partes = [_bits(rng.integers(0, 2 ** 32, 200000)), _bits(np.arange(0, 2 ** 32, 2 ** 15))]
    for k in range(-45, 39):
        b = int(np.array([10.0 ** k], dtype=np.float32).view(np.uint32)[0])
        partes.append(_bits(np.arange(max(b - 200, 0), min(b + 200, 2 ** 32))))
    for j in range(255):
        partes.append(_bits(np.arange(max(j * 2 ** 23 - 30, 0), j * 2 ** 23 + 30)))
    partes.append(_bits(np.arange(0x47800000, 0x47800000 + 20000)))  # from 65536
    partes.append(_bits(np.arange(0x4B000000 - 5000, 0x4B000000 + 5000)))  # 2^23
    r = vapor.vaptab(rng.uniform(6000, 32e6, 20000), rng.integers(1, 6, 20000),
                     rng.uniform(0, 9000, 20000))
    partes.append(r.float32("v")[r.codigos == 0])
    x = np.concatenate(partes)
    return np.concatenate([x, -x])


def test_dobles_de_los_textos_en_numpy():
    x = _muestra()
    obtenido = cercanos(x)
    esperado = np.array([float(texto(float(v))) if np.isfinite(v) else np.nan for v in x])
    iguales = (obtenido == esperado) & (np.signbit(obtenido) == np.signbit(esperado))
    iguales |= np.isnan(obtenido) & np.isnan(esperado)
    malos = np.flatnonzero(~iguales)
    assert malos.size == 0, [(float(x[i]), texto(float(x[i])), obtenido[i])
                             for i in malos[:5]]
