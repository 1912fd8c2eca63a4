#include "casos_ext80.h"

#include <cfenv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <utility>

namespace casos_ext80 {

namespace {

constexpr int SESGO = 16383;
constexpr std::uint64_t ENTERO = 1ull << 63;

ext80 armar(bool s, int e, std::uint64_t sig) {
  return {sig, std::uint16_t((unsigned(s) << 15) | unsigned(e))};
}
int exponente(ext80 a) { return a.signexp & 0x7FFF; }

Resultado de_ext80(ext80 x, unsigned f) { return {x.signif, x.signexp, f}; }
Resultado de_entero(std::uint64_t x, unsigned f) { return {x, 0, f}; }
std::uint32_t bits_float(float x) {
  std::uint32_t u;
  std::memcpy(&u, &x, sizeof u);
  return u;
}

}  // namespace

const char* const nombre[OPERACIONES] = {
    "suma",     "resta",     "producto",  "cociente", "menor",   "menor_igual", "igual",
    "de_float", "de_double", "de_entero", "a_float",  "truncar", "de_natural",
};

Operacion operacion(const std::string& s) {
  for (int i = 0; i < OPERACIONES; ++i)
    if (s == nombre[i]) return Operacion(i);
  return OPERACIONES;
}

Resultado por_software(const Caso& c) {
  ext80_excepciones = 0;
  float f;
  double d;
  switch (c.op) {
    case SUMA: {
      ext80 r = ext80_sumar(c.a, c.b);
      return de_ext80(r, ext80_excepciones);
    }
    case RESTA: {
      ext80 r = ext80_restar(c.a, c.b);
      return de_ext80(r, ext80_excepciones);
    }
    case PRODUCTO: {
      ext80 r = ext80_multiplicar(c.a, c.b);
      return de_ext80(r, ext80_excepciones);
    }
    case COCIENTE: {
      ext80 r = ext80_dividir(c.a, c.b);
      return de_ext80(r, ext80_excepciones);
    }
    case MENOR: {
      bool r = ext80_menor(c.a, c.b);
      return de_entero(r, ext80_excepciones);
    }
    case MENOR_IGUAL: {
      bool r = ext80_menor_igual(c.a, c.b);
      return de_entero(r, ext80_excepciones);
    }
    case IGUAL: {
      bool r = ext80_igual(c.a, c.b);
      return de_entero(r, ext80_excepciones);
    }
    case DE_FLOAT: {
      std::uint32_t u = std::uint32_t(c.bits);
      std::memcpy(&f, &u, sizeof f);
      ext80 r = ext80_de_float(f);
      return de_ext80(r, ext80_excepciones);
    }
    case DE_DOUBLE: {
      std::memcpy(&d, &c.bits, sizeof d);
      ext80 r = ext80_de_double(d);
      return de_ext80(r, ext80_excepciones);
    }
    case DE_ENTERO: {
      ext80 r = ext80_de_entero(std::int32_t(c.bits));
      return de_ext80(r, ext80_excepciones);
    }
    case A_FLOAT: {
      std::uint32_t r = bits_float(ext80_a_float(c.a));
      return de_entero(r, ext80_excepciones);
    }
    case TRUNCAR: {
      std::uint32_t r = std::uint32_t(ext80_truncar(c.a));
      return de_entero(r, ext80_excepciones);
    }
    case DE_NATURAL: {
      ext80 r = ext80_de_natural(c.bits);
      return de_ext80(r, ext80_excepciones);
    }
    case OPERACIONES:
      break;
  }
  return {};
}

#if EXT80_HAY_X87

namespace {

// The x87's truncating store of a long double to int, as g++ emits C's
// (int) conversion: written out, because the conversion itself is
// undefined in C++ for the values outside the int range that the cases
// give it on purpose (clang's sanitizer says so).
std::int32_t truncar_x87(long double x) {
  unsigned short cw, truncando;
  std::int32_t r;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  truncando = static_cast<unsigned short>(cw | 0x0C00);
  __asm__ volatile("fldcw %1\n\tfistpl %0\n\tfldcw %2"
                   : "=m"(r)
                   : "m"(truncando), "m"(cw), "t"(x)
                   : "st");
  return r;
}

long double a_ld(ext80 x) {
  long double r = 0;
  std::memcpy(&r, &x.signif, 8);
  std::memcpy(reinterpret_cast<char*>(&r) + 8, &x.signexp, 2);
  return r;
}
ext80 de_ld(long double x) {
  ext80 r;
  std::memcpy(&r.signif, &x, 8);
  std::memcpy(&r.signexp, reinterpret_cast<char*>(&x) + 8, 2);
  return r;
}

// The five exceptions of the software type: some C libraries (mingw-w64's)
// count the x87's denormal-operand flag in FE_ALL_EXCEPT as well.
constexpr int BANDERAS = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW | FE_INEXACT;

// The operands are read from volatiles after the flags are cleared, and the
// result is forced into a register before they are read back, so that the
// compiler can neither fold the operation nor move it out of the window.
#define X87_BINARIA(OP)                                  \
  {                                                      \
    volatile long double va = a_ld(c.a), vb = a_ld(c.b); \
    std::feclearexcept(FE_ALL_EXCEPT);                   \
    long double r = va OP vb;                            \
    __asm__ volatile("" : : "f"(r));                     \
    unsigned f = std::fetestexcept(BANDERAS);            \
    return de_ext80(de_ld(r), f);                        \
  }
// The comparisons are the instructions g++ emits for C's operators on
// long double, written out: fcomi (any NaN invalid) for < and <=, with the
// operands in the order g++ loads them, fucomi (only a signalling NaN
// invalid) for ==. clang 14 emits fucompi for all three, so the compiler's own
// code is no reference.
#define X87_COMPARACION(INSTR, CONDICION)                        \
  {                                                              \
    volatile long double va = a_ld(c.a), vb = a_ld(c.b);         \
    std::feclearexcept(FE_ALL_EXCEPT);                           \
    long double x = va, y = vb;                                  \
    unsigned char z, p, ae, a;                                   \
    __asm__ volatile(INSTR                                       \
                     " %%st(1), %%st\n\t"                        \
                     "sete %0\n\tsetp %1\n\tsetae %2\n\tseta %3" \
                     : "=q"(z), "=q"(p), "=q"(ae), "=q"(a)       \
                     : "t"(y), "u"(x)                            \
                     : "cc");                                    \
    unsigned f = std::fetestexcept(BANDERAS);                    \
    (void)z, (void)p, (void)ae, (void)a;                         \
    return de_entero(CONDICION, f);                              \
  }

}  // namespace

Resultado por_hardware(const Caso& c) {
  switch (c.op) {
    case SUMA:
      X87_BINARIA(+)
    case RESTA:
      X87_BINARIA(-)
    case PRODUCTO:
      X87_BINARIA(*)
    case COCIENTE:
      X87_BINARIA(/)
    case MENOR:
      X87_COMPARACION("fcomi", a)  // y > x
    case MENOR_IGUAL:
      X87_COMPARACION("fcomi", ae)  // y >= x
    case IGUAL:
      X87_COMPARACION("fucomi", z && !p)
    case DE_FLOAT: {
      float f;
      std::uint32_t u = std::uint32_t(c.bits);
      std::memcpy(&f, &u, sizeof f);
      volatile float vf = f;
      std::feclearexcept(FE_ALL_EXCEPT);
      long double r = vf;
      __asm__ volatile("" : : "f"(r));
      unsigned e = std::fetestexcept(BANDERAS);
      return de_ext80(de_ld(r), e);
    }
    case DE_DOUBLE: {
      double d;
      std::memcpy(&d, &c.bits, sizeof d);
      volatile double vd = d;
      std::feclearexcept(FE_ALL_EXCEPT);
      long double r = vd;
      __asm__ volatile("" : : "f"(r));
      unsigned e = std::fetestexcept(BANDERAS);
      return de_ext80(de_ld(r), e);
    }
    case DE_ENTERO: {
      volatile std::int32_t vi = std::int32_t(c.bits);
      std::feclearexcept(FE_ALL_EXCEPT);
      long double r = vi;
      __asm__ volatile("" : : "f"(r));
      unsigned e = std::fetestexcept(BANDERAS);
      return de_ext80(de_ld(r), e);
    }
    case A_FLOAT: {
      volatile long double va = a_ld(c.a);
      std::feclearexcept(FE_ALL_EXCEPT);
      volatile float r = float(va);
      unsigned e = std::fetestexcept(BANDERAS);
      return de_entero(bits_float(r), e);
    }
    case TRUNCAR: {
      volatile long double va = a_ld(c.a);
      std::feclearexcept(FE_ALL_EXCEPT);
      volatile std::int32_t r = truncar_x87(va);
      unsigned e = std::fetestexcept(BANDERAS);
      return de_entero(std::uint32_t(r), e);
    }
    case DE_NATURAL: {
      volatile std::uint64_t vu = c.bits;
      std::feclearexcept(FE_ALL_EXCEPT);
      long double r = vu;
      __asm__ volatile("" : : "f"(r));
      unsigned e = std::fetestexcept(BANDERAS);
      return de_ext80(de_ld(r), e);
    }
    case OPERACIONES:
      break;
  }
  return {};
}

#endif

std::uint64_t Generador::operator()() {
  std::uint64_t z = (estado_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Uniform bits half the time; otherwise runs of ones and zeros, or a few
// bits alone, which are what make exact ties and carries.
std::uint64_t Generador::significando() {
  switch (hasta(4)) {
    case 0:
    case 1:
      return (*this)();
    case 2: {
      std::uint64_t m = 0;
      int pos = 64;
      bool unos = (*this)() & 1;
      while (pos > 0) {
        int largo = 1 + int(hasta(pos < 24 ? pos : 24));
        if (unos) m |= (~0ull >> (64 - largo)) << (pos - largo);
        pos -= largo;
        unos = !unos;
      }
      return m;
    }
    default: {
      std::uint64_t m = 0;
      for (int n = 1 + int(hasta(3)); n > 0; --n) m |= 1ull << hasta(64);
      return hasta(2) ? m : ~m;
    }
  }
}

// A canonical value with this biased exponent: a subnormal below 1 (often
// a small one), infinity or a NaN from 0x7FFF up.
ext80 Generador::valor(int e) {
  bool s = (*this)() & 1;
  std::uint64_t m = significando();
  if (e <= 0) return armar(s, 0, (m & ~ENTERO) >> hasta(64));
  if (e >= 0x7FFF)
    return hasta(2) ? armar(s, 0x7FFF, ENTERO) : armar(s, 0x7FFF, m | ENTERO | 1);
  return armar(s, e, m | ENTERO);
}

ext80 Generador::especial() {
  bool s = (*this)() & 1;
  std::uint64_t m = significando();
  switch (hasta(16)) {
    case 0:
      return armar(s, 0, 0);
    case 1:
      return armar(s, 0x7FFF, ENTERO);
    case 2:
      return armar(s, 0x7FFF, m | ENTERO | (1ull << 62));  // quiet NaN
    case 3:
      return armar(s, 0x7FFF, (m & ~(1ull << 62)) | ENTERO | 1);  // signalling
    case 4:
      return armar(s, 1, ENTERO);  // smallest normal
    case 5:
      return armar(s, 0x7FFE, ~0ull);  // largest finite
    case 6:
      return armar(s, 0, 1);  // smallest subnormal
    case 7:
      return armar(s, 0, ~0ull >> 1);  // largest subnormal
    case 8:
      return armar(s, SESGO, ENTERO);  // one
    case 9:
      return armar(s, 1 + int(hasta(0x7FFE)), m & ~ENTERO);  // unnormal
    case 10:
      return armar(s, 0, m | ENTERO);  // pseudo-denormal
    case 11:
      return armar(s, 0x7FFF, m & ~ENTERO);  // pseudo-NaN, pseudo-infinity
    default:
      return valor(int(hasta(0x7FFF)));
  }
}

ext80 Generador::operando() {
  if (hasta(16) == 0) return especial();
  if (hasta(16) == 0) return valor(0);
  return valor(int(hasta(0x7FFF)));
}

// A value a few units of the last place from a, or a itself.
ext80 Generador::cerca_de(ext80 a) {
  std::uint64_t m = a.signif + (hasta(5) - 2);
  if ((a.signif ^ m) >> 63) m = a.signif;
  return {m, a.signexp};
}

// Significands whose product or quotient falls within a few units of a
// power of two: carries into the next binade, and with the exponents of
// the underflow mode the window just below the smallest normal where
// tininess before and after rounding differ.
void Generador::frontera(Caso& c) {
  auto normal = [](ext80 x) {
    return exponente(x) != 0 && exponente(x) != 0x7FFF && (x.signif >> 63);
  };
  if (!normal(c.a) || !normal(c.b)) return;
  std::uint64_t ma = c.a.signif, mb = c.b.signif;
  if (c.op == PRODUCTO) {
    unsigned __int128 d = (*this)() >> hasta(64);
    unsigned __int128 t = (unsigned __int128)1 << 127;
    t -= d << hasta(4);
    unsigned __int128 q = t / ma + hasta(2);
    mb = q >> 64 ? ~0ull : std::uint64_t(q) < ENTERO ? ENTERO : std::uint64_t(q);
    c.b.signif = mb;
  } else {
    std::uint64_t k = hasta(4) << hasta(3);
    ma = (hasta(2) && mb - k >= ENTERO) || mb + k < mb ? mb - k : mb + k;
    c.a.signif = ma;
  }
}

Caso Generador::caso(Operacion op) {
  Caso c{op, {}, {}, 0};
  int modo = int(hasta(8));
  switch (op) {
    case SUMA:
    case RESTA:
    case PRODUCTO:
    case COCIENTE: {
      c.a = operando();
      int ea = exponente(c.a), eb;
      bool suma = op == SUMA || op == RESTA;
      int t;  // the exponent aimed at for the result
      switch (modo) {
        case 0:
        case 1:
          c.b = operando();
          return c;
        case 2:
        case 3:  // cancellation and alignment by a few bits
          if (suma && hasta(4) == 0) {
            c.b = cerca_de(c.a);
            c.b.signexp ^= std::uint16_t(hasta(2) << 15);
            return c;
          }
          eb = ea + int(hasta(133)) - 66;
          break;
        case 4:  // many binades apart: huge against tiny
          eb = int(hasta(2)) ? ea + 64 + int(hasta(0x7FFF)) : ea - 64 - int(hasta(0x7FFF));
          break;
        case 5:  // result near underflow
          t = hasta(2) ? int(hasta(5)) - 2 : int(hasta(80)) - 70;
          if (suma) {
            ea = int(hasta(70)), eb = int(hasta(70));
            c.a = valor(ea);
          } else {
            eb = op == PRODUCTO ? t - ea + SESGO : ea - t + SESGO;
          }
          break;
        case 6:  // result near overflow
          t = 0x7FFE + int(hasta(5)) - 3;
          if (suma) {
            ea = 0x7FFE - int(hasta(3)), eb = 0x7FFE - int(hasta(3));
            c.a = valor(ea);
          } else {
            eb = op == PRODUCTO ? t - ea + SESGO : ea - t + SESGO;
          }
          break;
        default:
          c.a = hasta(2) ? especial() : c.a;
          c.b = especial();
          return c;
      }
      if (eb < 0 || eb > 0x7FFE) eb = int(hasta(0x7FFF));
      c.b = valor(eb);
      if (!suma && hasta(2)) frontera(c);
      return c;
    }
    case MENOR:
    case MENOR_IGUAL:
    case IGUAL:
      c.a = operando();
      switch (modo) {
        case 0:
        case 1:
        case 2:
          c.b = operando();
          break;
        case 3:
        case 4:
          c.b = cerca_de(c.a);
          break;
        case 5:  // equal values in other spellings
          c.b = exponente(c.a) == 0 && (c.a.signif >> 63)
                    ? armar(c.a.signexp >> 15, 1, c.a.signif)
                : c.a.signif == 0 ? armar(hasta(2), 0, 0)
                                  : c.a;
          break;
        case 6:
          c.a = especial();
          c.b = hasta(2) ? especial() : operando();
          break;
        default:
          c.b = c.a;
          c.b.signexp ^= 0x8000;
      }
      if (hasta(2)) std::swap(c.a, c.b);
      return c;
    case DE_FLOAT:
      c.bits = std::uint32_t((*this)());
      if (modo < 2) c.bits &= 0x807FFFFF;   // zero, subnormals
      if (modo == 2) c.bits |= 0x7F800000;  // infinities, NaNs
      if (modo == 3) c.bits = std::uint32_t(significando());
      return c;
    case DE_DOUBLE:
      c.bits = (*this)();
      if (modo < 2) c.bits &= 0x800FFFFFFFFFFFFFull;
      if (modo == 2) c.bits |= 0x7FF0000000000000ull;
      if (modo == 3) c.bits = significando();
      return c;
    case DE_ENTERO:
      c.bits = std::uint32_t((*this)());
      if (modo < 2) c.bits = std::uint32_t(std::int32_t(hasta(2001)) - 1000);
      if (modo == 2) c.bits = std::uint32_t(0x80000000u + std::uint32_t(hasta(5)) - 2);
      if (modo == 3) c.bits = std::uint32_t(significando());
      return c;
    case A_FLOAT:
    case TRUNCAR: {
      int centro = op == A_FLOAT ? SESGO : SESGO + 15;
      switch (modo) {
        case 0:
          c.a = operando();
          break;
        case 1:
          c.a = especial();
          break;
        case 2:
        case 3:  // the whole float range, or every int magnitude
          c.a = valor(centro + int(hasta(op == A_FLOAT ? 260 : 40)) -
                      (op == A_FLOAT ? 130 : 20));
          break;
        case 4:
        case 5:  // float subnormals and the underflow edge, or the int limits
          c.a = op == A_FLOAT ? valor(SESGO - 126 - int(hasta(30)))
                              : valor(SESGO + 30 + int(hasta(3)));
          break;
        default:  // float overflow edge, or below one
          c.a = op == A_FLOAT ? valor(SESGO + 126 + int(hasta(3)))
                              : valor(SESGO - int(hasta(3)));
      }
      return c;
    }
    case DE_NATURAL:
      // Every bit length, the top bit alone or with all below it (the sign
      // bit of a signed load), and the reader's gathering bound.
      c.bits = (*this)() >> hasta(64);
      if (modo == 0) c.bits = significando();
      if (modo == 1) c.bits = 1ull << hasta(64);
      if (modo == 2) c.bits = ~0ull >> hasta(64);
      if (modo == 3) c.bits = 1844674407370955160ull * 10 + hasta(16);
      return c;
    case OPERACIONES:
      break;
  }
  return c;
}

std::string describir(const Caso& c, const Resultado& hw, const Resultado& sw,
                      const char* uno, const char* otro) {
  char b[256];
  int n;
  if ((c.op >= DE_FLOAT && c.op <= DE_ENTERO) || c.op == DE_NATURAL)
    n = std::snprintf(b, sizeof b, "%s(%" PRIx64 ")", nombre[c.op], c.bits);
  else
    n = std::snprintf(b, sizeof b, "%s(%04x:%016" PRIx64 ", %04x:%016" PRIx64 ")",
                      nombre[c.op], c.a.signexp, c.a.signif, c.b.signexp, c.b.signif);
  std::snprintf(b + n, sizeof b - n,
                " %s %04x:%016" PRIx64 " flags %02x, %s %04x:%016" PRIx64 " flags %02x", uno,
                hw.alto, hw.bajo, hw.excepciones, otro, sw.alto, sw.bajo, sw.excepciones);
  return b;
}

}  // namespace casos_ext80
