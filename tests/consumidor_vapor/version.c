/* A user's program, built against a packaged or released vapor: a lookup,
 * its text and the library's version on one line, which the release checks
 * compare with what the release says it is. */
#include <stdio.h>
#include <vapor.h>

int main(void) {
  float estado[VAPOR_VAPTAB_N];
  char h[VAPOR_TEXTO_MAX];
  int codigo = vapor_vaptab(20000.0f, 1, 200.0f, estado);
  vapor_texto(estado[4], h);
  printf("%s %d %s\n", vapor_version(), codigo, h);
  return 0;
}
