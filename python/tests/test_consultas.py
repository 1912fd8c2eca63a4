"""Single lookups: a state's numbers, texts and floats; the property by key
or menu number; the program's answers without a state; bad arguments."""

import math
from decimal import Decimal

import numpy as np
import pytest

import vapor


def test_un_estado_de_cada_programa():
    e = vapor.vaptab(20000, "T", 200)
    assert (e.h, e["h"], e.texto("h")) == (2879.072266, 2879.072266, "2879.072266")
    # The program's float, not the text's double.
    assert e.float32("h") == float(np.float32(2879.072266)) != e.h
    assert dict(e) == {"T": 200.0, "P": 20000.0, "v": 21825.414063, "u": 2660.917236,
                       "h": 2879.072266, "s": 8.745821}
    assert repr(e) == ("vapor.Estado(vaptab: T=200, P=20000, v=21825.414063, "
                       "u=2660.917236, h=2879.072266, s=8.745821)")
    assert e.unidad("v") == "cm^3/g"
    s = vapor.liqvap("T", 100)
    assert list(s) == "T P vf vg uf ug hf hfg hg sf sg".split()
    assert (s.P, s.texto("vg"), s.hfg) == (101325.0, "1671.900024", 2256.5)
    with pytest.raises(AttributeError, match="tiene T, P, v"):
        e.hfg


# The same lookup however the searched property and the numbers are
# spelt: key, menu number as a number or as the programs read a selection,
# numbers as texts with a point or a comma.
@pytest.mark.parametrize("buscada", ["T", 1, "1", " 1 ", "01", "0x1", np.int32(1), 1.0])
@pytest.mark.parametrize("valor", [200.5, "200.5", "200,5", " 2.005e2 ", np.float32(200.5),
                                   Decimal("200.50")])
def test_grafias(buscada, valor):
    assert vapor.vaptab("20000", buscada, valor).texto("h") == "2880.050537"


@pytest.mark.parametrize("buscada, menu, valor", [("hfg", 8, 2000), ("010", 8, 2000),
                                                   ("0xb", 11, 7), ("sg", 11, 7)])
def test_buscada_de_liqvap(buscada, menu, valor):
    assert dict(vapor.liqvap(buscada, valor)) == dict(vapor.liqvap(menu, valor))


@pytest.mark.parametrize("llamada, mensaje, codigo", [
    (lambda: vapor.vaptab(5999, "T", 200), "PRESION FUERA DE RANGO", 1),
    (lambda: vapor.vaptab("1e99999", "T", 200), "PRESION FUERA DE RANGO", 1),
    (lambda: vapor.vaptab(20000, "T", 10), "EL VALOR NO ESTA AL MENOS EN UNA TABLA", 2),
    (lambda: vapor.vaptab(20000, "v", -math.inf), "EL VALOR NO ESTA AL MENOS EN UNA TABLA", 2),
    (lambda: vapor.vaptab(20000, "v", 1e39), "EL VALOR NO ESTA AL MENOS EN UNA TABLA", 2),
    (lambda: vapor.vaptab(-10 ** 400, "T", 200), "PRESION FUERA DE RANGO", 1),
    (lambda: vapor.liqvap("T", 400), "¡VALOR FUERA DE RANGO!", 3),
    (lambda: vapor.liqvap("ug", 100), "¡VALOR FUERA DE RANGO!", 3),
    (lambda: vapor.liqvap("P", "1e40"), "¡VALOR FUERA DE RANGO!", 3),
])
def test_sin_estado_con_las_palabras_del_programa(llamada, mensaje, codigo):
    with pytest.raises(vapor.SinEstado) as e:
        llamada()
    assert (str(e.value), e.value.codigo) == (mensaje, codigo)
    assert isinstance(e.value, ValueError)


@pytest.mark.parametrize("llamada, dice", [
    (lambda: vapor.vaptab(20000, "x", 200), r"propiedad desconocida 'x' \(vaptab: T, v, u, h, s o de 1 a 5\)"),
    (lambda: vapor.vaptab(20000, "P", 200), "propiedad desconocida 'P'"),
    (lambda: vapor.vaptab(20000, 6, 200), "de 1 a 5"),
    (lambda: vapor.liqvap(12, 200), "de 1 a 11"),
    (lambda: vapor.vaptab(20000, True, 200), "propiedad desconocida True"),
    (lambda: vapor.vaptab(20000, None, 200), "falta la propiedad"),
    (lambda: vapor.vaptab(20000, "T", math.nan), "valor NaN: dé un número"),
    (lambda: vapor.vaptab(math.nan, "T", 200), "presión NaN"),
    (lambda: vapor.vaptab(None, "T", 200), "falta la presión"),
    (lambda: vapor.vaptab(20000, "T", "  "), "falta el valor"),
    (lambda: vapor.vaptab(20000, "T", ""), "falta el valor"),
    (lambda: vapor.vaptab(20000, "T", "200 C"), "valor no numérico '200 C': dé un número"),
    (lambda: vapor.vaptab("20.000,5", "T", 200), "presión no numérica"),
    (lambda: vapor.liqvap("T", b"100"), "valor no numérico b'100'"),
])
def test_argumento_malo(llamada, dice):
    with pytest.raises(ValueError, match=dice) as e:
        llamada()
    assert not isinstance(e.value, vapor.SinEstado)
