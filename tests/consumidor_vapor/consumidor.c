/* A program of someone else's, built against an installed vapor: the
 * README's example, checked. */
#include <stdio.h>
#include <string.h>
#include <vapor.h>

int main(void) {
  float e[VAPOR_VAPTAB_N];
  char t[VAPOR_VAPTAB_N][VAPOR_TEXTO_MAX];
  int r = vapor_vaptab_textos(20000, 1, 200, e, t);
  if (r != VAPOR_ESTADO) {
    puts(vapor_mensaje(r));
    return 1;
  }
  printf("h = %s kJ/kg\n", t[4]);
  return strcmp(t[4], "2879.072266") != 0;
}
