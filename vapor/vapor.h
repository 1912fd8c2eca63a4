/*
 * vapor: the lookups of vaptab and liqvap as a library, with the very
 * numbers and texts that the two programs print.
 *
 * Contract.
 * - Every function may be called from any thread, any number at once; a
 *   call keeps no state between calls, so results never depend on the
 *   order of calls or on other threads.
 * - A call leaves the caller's floating-point environment exactly as it
 *   found it (on x86: the x87 control word, the x87 status word but for
 *   its condition codes C0 to C3, which any call that computes changes,
 *   and MXCSR; on aarch64: FPCR and FPSR), whatever it holds: 53-bit
 *   precision, another rounding, flush-to-zero, unmasked traps, flags
 *   already raised. Inside, it computes in x87
 *   extended precision, to nearest, with every exception masked.
 * - Nothing is allocated, no signal handler is installed, nothing is
 *   written to any stream, and no call ends the process: every failure is
 *   a status code. A floating-point fault (never seen with valid
 *   arguments) is VAPOR_FALLO, not a signal.
 * - Pointers must point to arrays of the stated size; a null one is
 *   VAPOR_NULO. Texts are UTF-8 and NUL-terminated unless a length is
 *   given.
 *
 * Status codes: vapor_mensaje(codigo) gives the words for each; for the
 * three answers that are not a state they are the programs' own.
 */
#ifndef VAPOR_H
#define VAPOR_H

#include <stddef.h>

#if defined(_WIN32) && !defined(VAPOR_ESTATICA)
#if defined(VAPOR_COMPILANDO)
#define VAPOR_API __declspec(dllexport)
#else
#define VAPOR_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define VAPOR_API __attribute__((visibility("default")))
#else
#define VAPOR_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The API's version: the major number is the shared library's soname
 * (libvapor.so.1); vapor_version() gives the release's full text. */
#define VAPOR_VERSION_MAYOR 1
#define VAPOR_VERSION_MENOR 3

/* Status codes. */
enum {
  VAPOR_ESTADO = 0,                 /* a state was found */
  VAPOR_PRESION_FUERA_DE_RANGO = 1, /* vaptab: "PRESION FUERA DE RANGO" */
  VAPOR_VALOR_FUERA_DE_TABLA = 2,   /* vaptab: "EL VALOR NO ESTA AL MENOS EN UNA TABLA" */
  VAPOR_VALOR_FUERA_DE_RANGO = 3,   /* liqvap: "¡VALOR FUERA DE RANGO!" */
  VAPOR_PROPIEDAD_INVALIDA = 4,     /* not a property of the program's menu */
  VAPOR_NO_FINITO = 5,              /* a NaN or an infinity given as a number */
  VAPOR_NULO = 6,                   /* a null pointer where an array goes */
  VAPOR_NO_NUMERO = 7,              /* a text that the reading rule does not read whole */
  VAPOR_FALLO = 8 /* a floating-point fault (invalid, division by zero, overflow) */
};

/* The programs, for the calls that serve both. */
enum { VAPOR_VAPTAB = 1, VAPOR_LIQVAP = 2 };

/* Sizes: a vaptab state (T P v u h s), a liqvap state (T P vf vg uf ug hf
 * hfg hg sf sg), a number's text with its NUL. */
enum { VAPOR_VAPTAB_N = 6, VAPOR_LIQVAP_N = 11, VAPOR_TEXTO_MAX = 32 };

/* vaptab: the state at pressure presion (Pa) where the property of menu
 * number buscada (1 T, 2 v, 3 u, 4 h, 5 s) has the value valor. On
 * VAPOR_ESTADO estado holds T P v u h s, P being presion as given;
 * otherwise estado is untouched. */
VAPOR_API int vapor_vaptab(float presion, int buscada, float valor, float estado[6]);

/* liqvap: the saturation state where the property of menu number buscada
 * (1 T, 2 P, 3 vf, 4 vg, 5 uf, 6 ug, 7 hf, 8 hfg, 9 hg, 10 sf, 11 sg) has
 * the value valor. On VAPOR_ESTADO estado holds the eleven in that order;
 * otherwise estado is untouched. */
VAPOR_API int vapor_liqvap(int buscada, float valor, float estado[11]);

/* The programs' text of x (up to six places after the point, trailing
 * zeros dropped, scientific notation at the ends of the range), written
 * NUL-terminated into texto; returns its length, without the NUL. A NaN
 * or an infinity, which the programs never print, writes "nan", "inf" or
 * "-inf". Returns 0 only when texto is null. */
VAPOR_API size_t vapor_texto(float x, char texto[32]);

/* The words for a status code, UTF-8, never null: the programs' own for
 * codes 1 to 3, a sentence for the others, "código desconocido" for a
 * code that is none of these. */
VAPOR_API const char *vapor_mensaje(int codigo);

/* The release, "1.3" (or "1.3~git20270105.abc1234" from a commit that is
 * not the release's tag). */
VAPOR_API const char *vapor_version(void);

/* ------------------------------------------------------------ beside them */

/* The programs' reading rule on a whole text of largo bytes: blanks around
 * the number allowed, nothing else; decimal is '.' or ',' (the mark of a
 * spreadsheet's language: with ',' the text "200,5" is 200.5 and "200.5"
 * is no number). On VAPOR_ESTADO *x takes the value (the largest float,
 * with its sign, for a text beyond the float range, as the programs read
 * it); VAPOR_NO_NUMERO otherwise, or for a decimal other than '.' and ',',
 * *x untouched. */
VAPOR_API int vapor_leer(const char *texto, size_t largo, int decimal, float *x);

/* A property that the program searches by, by its key ("T", "hfg", in
 * that case exactly) or its menu number as text ("4", read as the programs
 * read a selection), blanks around either allowed, as vaplote reads its
 * property field: its menu number, or 0 when it is neither (vaptab's P,
 * which is no column of its table, is neither). */
VAPOR_API int vapor_buscada(int programa, const char *texto, size_t largo);

/* The properties of a program's state, in the order of estado: the key of
 * the i-th ("T", "P", "v"...), its unit as the programs write it ("°C",
 * "cm^3/g", "kJ/(kg.K)"), its name ("entalpía del vapor"); null when i is
 * out of range or the program unknown. vapor_indice is the converse: the
 * index in estado of a key, or -1. */
VAPOR_API const char *vapor_clave(int programa, int i);
VAPOR_API const char *vapor_unidad(int programa, int i);
VAPOR_API const char *vapor_nombre(int programa, int i);
VAPOR_API int vapor_indice(int programa, const char *clave);

/* A lookup and its texts in one call: as vapor_vaptab or vapor_liqvap,
 * and on VAPOR_ESTADO also each number's text, as vapor_texto writes it,
 * into textos (NUL-terminated). */
VAPOR_API int vapor_vaptab_textos(float presion, int buscada, float valor, float estado[6],
                                  char textos[6][32]);
VAPOR_API int vapor_liqvap_textos(int buscada, float valor, float estado[11],
                                  char textos[11][32]);

/* Batches: n lookups over arrays, the floating-point environment set once.
 * Lookup j reads presion[j], buscada[j], valor[j], writes its status in
 * codigos[j] and its state in estados[6j .. 6j + 5] (11j .. for liqvap),
 * NaN where there is no state. Returns the number of states found. */
VAPOR_API size_t vapor_vaptab_lote(size_t n, const float *presion, const int *buscada,
                                   const float *valor, float *estados, int *codigos);
VAPOR_API size_t vapor_liqvap_lote(size_t n, const int *buscada, const float *valor,
                                   float *estados, int *codigos);

/* The built-in tables, a state a row: vaptab's 288 rows (block by block,
 * T P v u h s, P the block's pressure), liqvap's 70. VAPOR_ESTADO, or
 * VAPOR_PROPIEDAD_INVALIDA when fila is out of range. */
enum { VAPOR_VAPTAB_FILAS = 288, VAPOR_LIQVAP_FILAS = 70 };
VAPOR_API int vapor_tabla(int programa, int fila, float *estado);

/* A row's lookup in one call, for a client that reads its numbers as
 * texts: the pressure's text (presion, np bytes; vaptab only, not read for
 * liqvap and may then be null) and the value's (valor, nv bytes), each
 * read as vapor_leer reads it with the mark decimal, then the lookup of
 * menu number buscada as vapor_vaptab or vapor_liqvap makes it and, on
 * VAPOR_ESTADO, the state in estado (6 or 11 numbers) and, unless textos
 * is null, each number's text as vapor_texto writes it. The floating-point
 * environment is set once for all of it. The menu number is checked
 * first (VAPOR_PROPIEDAD_INVALIDA, also for an unknown programa); then a
 * text that the rule does not read whole is VAPOR_NO_NUMERO, and
 * *ilegible (unless ilegible is null) says which: 1 the pressure's, 2 the
 * value's, the pressure's when both; 0 on every other return. */
VAPOR_API int vapor_consulta(int programa, const char *presion, size_t np, int buscada,
                             const char *valor, size_t nv, int decimal, float estado[11],
                             char textos[11][32], int *ilegible);

/* Rows' lookups in one call, for a client that reads many rows: row j
 * of filas asks as vapor_consulta does (programa, the pressure's text,
 * presion and np, not read for liqvap and then may be null, the menu
 * number buscada, the value's text, valor and nv), every text read with
 * the mark decimal. Its status goes to codigos[j]; on VAPOR_ESTADO its
 * state to estados[11j ..] (6 or 11 numbers; NaN in them, all 11,
 * where there is no state) and, unless textos is null, each number's
 * text to textos[j]; when ilegibles is not null, ilegibles[j] is 1 or 2
 * for a text not read (VAPOR_NO_NUMERO), as vapor_consulta's *ilegible,
 * and 0 otherwise. A row with a null text it needs is VAPOR_NULO. The
 * floating-point environment is set once for the n rows and its flags
 * read once; a fault (never seen with valid rows) makes the rows be
 * redone one by one, so that only those that raise it say VAPOR_FALLO.
 * Returns the number of states found; 0, writing nothing, when n is 0 or
 * filas, estados or codigos is null. */
struct vapor_consulta_fila {
  int programa;
  int buscada;
  const char *presion;
  size_t np;
  const char *valor;
  size_t nv;
};
VAPOR_API size_t vapor_consultas(size_t n, const struct vapor_consulta_fila *filas,
                                 int decimal, float *estados, char (*textos)[11][32],
                                 int *codigos, int *ilegibles);

#ifdef __cplusplus
}
#endif

#endif /* VAPOR_H */
