/* A hostile host: a C99 program that calls the library under the
 * floating-point settings a host may have (53- or 24-bit precision, a
 * rounding other than to nearest, flush-to-zero and denormals-are-zero,
 * traps unmasked, flags already raised) and checks, for every call, that
 * the results are bit for bit those of the plain environment and that the
 * whole environment after the call is the one before it. Built for every
 * target (x86-64 Linux and Windows, aarch64 Linux), run natively, under
 * qemu and under wine.
 *   vapor_anfitrion        exit status 0 when every call kept both
 */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "vapor.h"

/* ------------------------------------------------ the environment itself */

#if defined(__x86_64__) || defined(__i386__)
typedef struct {
  uint16_t control, estado;
  uint32_t mxcsr;
} Fpu;

static Fpu leer_fpu(void) {
  Fpu f;
  __asm__ volatile("fnstcw %0" : "=m"(f.control));
  __asm__ volatile("fnstsw %0" : "=m"(f.estado));
  __asm__ volatile("stmxcsr %0" : "=m"(f.mxcsr));
  return f;
}

/* The x87 flags go in through its environment image: fldenv is the only
 * way to set them. */
static void poner_fpu(Fpu f) {
  struct {
    uint16_t cw, r0, sw, r1, tw, r2;
    uint32_t ip, cs_op, dp, ds;
  } env;
  __asm__ volatile("fnstenv %0" : "=m"(env));
  env.cw = f.control;
  env.sw = f.estado;
  __asm__ volatile("fldenv %0" : : "m"(env));
  __asm__ volatile("ldmxcsr %0" : : "m"(f.mxcsr));
}

/* The status word's condition codes (C0 to C3) are scratch, as after any
 * function call that computes; everything else must be as it was. */
enum { CONDICIONES = 0x4700 };

static int misma_fpu(Fpu a, Fpu b) {
  return a.control == b.control && (a.estado & ~CONDICIONES) == (b.estado & ~CONDICIONES) &&
         a.mxcsr == b.mxcsr;
}

static void escribir_fpu(const char* que, Fpu f) {
  fprintf(stderr, "  %s: x87 control %04x status %04x, MXCSR %08x\n", que, f.control,
          f.estado, (unsigned)f.mxcsr);
}

/* x87 control: precision in bits 8-9 (00 24, 10 53, 11 64), rounding in
 * 10-11 (00 nearest, 01 down, 10 up, 11 toward zero), masks in 0-5 (IM DM
 * ZM OM UM PM). MXCSR: flags 0-5, DAZ 6, masks 7-12, rounding 13-14, FZ 15.
 * A raised flag whose trap is unmasked would fire at the next x87
 * instruction, so the x87's preset flags are only the masked ones. */
static const Fpu HOSTILES[] = {
    /* what Windows threads start with, rounding down, FZ/DAZ, the three faults trapping */
    {0x0200 | 0x0400 | 0x0032, 0x0032, 0x8000 | 0x2000 | 0x0040 | 0x1900 | 0x003F},
    /* 24-bit, toward zero, all masked, every flag raised; SSE rounding up */
    {0x0000 | 0x0C00 | 0x003F, 0x00BF, 0x4000 | 0x1F80 | 0x003F},
    /* 64-bit, up, everything trapping, inexact too; no flags */
    {0x0300 | 0x0800 | 0x0000, 0x0000, 0x4000 | 0x0000},
    /* 53-bit to nearest with DAZ only, underflow and denormal trapping */
    {0x0200 | 0x002D, 0x0000, 0x0040 | 0x1680 | 0x0020},
};
#define N_HOSTILES (sizeof HOSTILES / sizeof HOSTILES[0])

#elif defined(__aarch64__)
typedef struct {
  uint64_t fpcr, fpsr;
} Fpu;

static Fpu leer_fpu(void) {
  Fpu f;
  __asm__ volatile("mrs %0, fpcr" : "=r"(f.fpcr));
  __asm__ volatile("mrs %0, fpsr" : "=r"(f.fpsr));
  return f;
}

static void poner_fpu(Fpu f) {
  __asm__ volatile("msr fpcr, %0" : : "r"(f.fpcr));
  __asm__ volatile("msr fpsr, %0" : : "r"(f.fpsr));
}

static int misma_fpu(Fpu a, Fpu b) { return a.fpcr == b.fpcr && a.fpsr == b.fpsr; }

static void escribir_fpu(const char* que, Fpu f) {
  fprintf(stderr, "  %s: FPCR %08llx FPSR %08llx\n", que, (unsigned long long)f.fpcr,
          (unsigned long long)f.fpsr);
}

/* FPCR: trap enables 8-12 and 15 (IOE DZE OFE UFE IXE IDE), rounding
 * 22-23 (00 nearest, 01 up, 10 down, 11 toward zero), FZ 24, DN 25, AHP 26.
 * FPSR: IOC DZC OFC UFC IXC 0-4, IDC 7, QC 27. Hardware without trapping
 * ignores the enables: each environment is read back once set. */
static const Fpu HOSTILES[] = {
    {(2ull << 22) | (1ull << 24) | 0x0700, 0x9F | (1ull << 27)},
    {(3ull << 22) | (1ull << 25) | (1ull << 26) | 0x9F00, 0},
    {(1ull << 22) | (1ull << 24) | (1ull << 25), 0x1F},
};
#define N_HOSTILES (sizeof HOSTILES / sizeof HOSTILES[0])

#else
#error "no floating-point environment to make hostile on this target"
#endif

/* ------------------------------------------------------------- the calls */

/* One call's whole answer: its status or count, and every byte it wrote. */
typedef struct {
  int codigo;
  unsigned char bytes[VAPOR_LIQVAP_N * (4 + VAPOR_TEXTO_MAX)];
} Resultado;

enum { FRACCIONES = 3 };
static const float FRACCION[FRACCIONES] = {0.0f, 0.37f, 1.0f};

/* The calls, numbered: every table row and the points between it and the
 * next in each property, at each block's pressure and between blocks;
 * then the texts, the reading rule, the batches and the bad arguments. */
enum {
  VAPTAB_CASOS = VAPOR_VAPTAB_FILAS * 5 * FRACCIONES * 2,
  LIQVAP_CASOS = VAPOR_LIQVAP_FILAS * 11 * FRACCIONES,
  OTROS = 24
};
#define CASOS (VAPTAB_CASOS + LIQVAP_CASOS + OTROS)

static float presion_de[VAPTAB_CASOS], valor_de[VAPTAB_CASOS + LIQVAP_CASOS];
static int buscada_de[VAPTAB_CASOS + LIQVAP_CASOS];

/* The cases' numbers, made in the plain environment. */
static void preparar(void) {
  float a[VAPOR_LIQVAP_N], b[VAPOR_LIQVAP_N];
  int j = 0;
  for (int f = 0; f < VAPOR_VAPTAB_FILAS; ++f) {
    vapor_tabla(VAPOR_VAPTAB, f, a);
    vapor_tabla(VAPOR_VAPTAB, f + 1 < VAPOR_VAPTAB_FILAS ? f + 1 : f, b);
    float siguiente = a[1]; /* the next block's pressure; the last block's own */
    if (f + 12 < VAPOR_VAPTAB_FILAS) {
      float c[VAPOR_LIQVAP_N];
      vapor_tabla(VAPOR_VAPTAB, f + 12, c);
      siguiente = c[1];
    }
    for (int k = 1; k <= 5; ++k) {
      int i = k == 1 ? 0 : k; /* the state is T P v u h s */
      for (int q = 0; q < FRACCIONES; ++q)
        for (int entre = 0; entre < 2; ++entre, ++j) {
          presion_de[j] = entre ? a[1] + 0.5f * (siguiente - a[1]) : a[1];
          buscada_de[j] = k;
          valor_de[j] = a[i] + FRACCION[q] * (b[i] - a[i]);
        }
    }
  }
  for (int f = 0; f < VAPOR_LIQVAP_FILAS; ++f) {
    vapor_tabla(VAPOR_LIQVAP, f, a);
    vapor_tabla(VAPOR_LIQVAP, f + 1 < VAPOR_LIQVAP_FILAS ? f + 1 : f, b);
    for (int k = 1; k <= 11; ++k)
      for (int q = 0; q < FRACCIONES; ++q, ++j) {
        buscada_de[j] = k;
        valor_de[j] = a[k - 1] + FRACCION[q] * (b[k - 1] - a[k - 1]);
      }
  }
}

static const char* const LEIDOS[] = {"200.5",
                                     " 6e3 ",
                                     "1e39",
                                     "1e-50",
                                     "3.4028235e38",
                                     "0.1",
                                     "123456789012345678901234567890",
                                     "1,5"};

static float de_bits(uint32_t b) {
  float x;
  memcpy(&x, &b, sizeof x);
  return x;
}

/* Call number n, its answer in r. Only moves and integer work around the
 * call: the host's environment must not fault here on its own. */
static void llamar(int n, Resultado* r) {
  memset(r, 0, sizeof *r);
  float* e = (float*)(void*)r->bytes;
  char(*t)[VAPOR_TEXTO_MAX] = (char(*)[VAPOR_TEXTO_MAX])(void*)(r->bytes +
                                                                4 * VAPOR_LIQVAP_N);
  if (n < VAPTAB_CASOS) {
    r->codigo = vapor_vaptab_textos(presion_de[n], buscada_de[n], valor_de[n], e, t);
    return;
  }
  if (n < VAPTAB_CASOS + LIQVAP_CASOS) {
    r->codigo = vapor_liqvap_textos(buscada_de[n], valor_de[n], e, t);
    return;
  }
  n -= VAPTAB_CASOS + LIQVAP_CASOS;
  static const uint32_t TEXTOS[] = {0x00000001u, 0x007FFFFFu, 0x00800000u, 0x7F7FFFFFu,
                                    0x3DCCCCCDu, 0xC4B3C000u, 0x7FC00000u, 0xFF800000u};
  if (n < 8) {
    r->codigo = (int)vapor_texto(de_bits(TEXTOS[n]), t[0]);
    return;
  }
  n -= 8;
  if (n < 8) {
    r->codigo = vapor_leer(LEIDOS[n], strlen(LEIDOS[n]), n == 7 ? ',' : '.', e);
    return;
  }
  n -= 8;
  static int codigos[VAPOR_LIQVAP_N];
  switch (n) {
    case 0: /* one-lookup batches */
      r->codigo = (int)vapor_vaptab_lote(1, presion_de + 7, buscada_de + 7, valor_de + 7, e,
                                         codigos);
      break;
    case 1:
      r->codigo = (int)vapor_liqvap_lote(1, buscada_de + VAPTAB_CASOS + 40,
                                         valor_de + VAPTAB_CASOS + 40, e, codigos);
      break;
    case 2: /* a signalling NaN, which a comparison would raise invalid on */
      r->codigo = vapor_vaptab(de_bits(0x7FA00000u), 1, 200, e);
      break;
    case 3:
      r->codigo = vapor_liqvap(1, de_bits(0xFF800000u), e);
      break;
    case 4:
      r->codigo = vapor_vaptab(de_bits(0x00000001u), 1, 200, e);
      break; /* a denormal */
    case 5:
      r->codigo = vapor_liqvap(1, de_bits(0x80000001u), e);
      break;
    case 6:
      r->codigo = vapor_vaptab(20000, 1, 200, NULL);
      break;
    default:
      r->codigo = vapor_tabla(VAPOR_VAPTAB, n, e);
      break;
  }
}

static Resultado plano[CASOS];

int main(void) {
  preparar();
  for (int n = 0; n < CASOS; ++n) llamar(n, &plano[n]);
  /* Some states found, some not: else nothing would be compared. */
  int encontrados = 0;
  for (int n = 0; n < VAPTAB_CASOS + LIQVAP_CASOS; ++n) encontrados += plano[n].codigo == 0;
  if (encontrados < CASOS / 3 || encontrados == VAPTAB_CASOS + LIQVAP_CASOS) {
    fprintf(stderr, "vapor_anfitrion: %d states of %d lookups\n", encontrados,
            VAPTAB_CASOS + LIQVAP_CASOS);
    return 1;
  }

  int fallos = 0;
  Fpu original = leer_fpu();
  for (unsigned h = 0; h < N_HOSTILES; ++h) {
    static Resultado r;
    poner_fpu(HOSTILES[h]);
    Fpu antes = leer_fpu();
    for (int n = 0; n < CASOS && fallos < 10; ++n) {
      llamar(n, &r);
      Fpu despues = leer_fpu();
      int igual = memcmp(&r, &plano[n], sizeof r) == 0;
      int intacto = misma_fpu(antes, despues);
      if (!igual || !intacto) {
        poner_fpu(original);
        fprintf(stderr, "vapor_anfitrion: environment %u, call %d: %s%s\n", h, n,
                igual ? "" : "results differ ", intacto ? "" : "environment not restored");
        if (!igual) fprintf(stderr, "  status %d, plain %d\n", r.codigo, plano[n].codigo);
        escribir_fpu("before", antes);
        escribir_fpu("after", despues);
        ++fallos;
        poner_fpu(antes);
      }
    }
    poner_fpu(original);
  }
  if (fallos) return 1;
  printf(
      "vapor_anfitrion: %d calls, each in %u host environments: the same bits, the "
      "environment kept\n",
      CASOS, (unsigned)N_HOSTILES);
  return 0;
}
