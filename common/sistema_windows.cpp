// The standard streams on Windows. Redirected, the bytes go through
// untouched (code page 437 and CR LF, made by the console layer): the C
// runtime's text mode is turned off so that nothing doubles a CR. At a
// console the layer above sends UTF-8, which goes out as UTF-16 through
// WriteConsoleW, so that the degree sign and the inverted marks show
// whatever code page the console has.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "contrato.h"
#include "sistema.h"

static DWORD error_guardado;
static WORD atributo_inicial = FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE;

static HANDLE flujo(int fd) {
  return GetStdHandle(fd == 0   ? STD_INPUT_HANDLE
                      : fd == 1 ? STD_OUTPUT_HANDLE
                                : STD_ERROR_HANDLE);
}

// A console, not a file, pipe or the NUL device (which the runtime's
// isatty also calls a terminal).
static bool es_consola(HANDLE h) {
  DWORD modo;
  return h != nullptr && h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &modo);
}

void sistema_iniciar() {
  for (int fd = 0; fd <= 2; ++fd) _setmode(fd, _O_BINARY);
  // The screen is cleared in the colour it had where the cursor stood when
  // the program started, without the blink (bright background) bit.
  HANDLE h = flujo(1);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (es_consola(h) && GetConsoleScreenBufferInfo(h, &info)) {
    WORD a = info.wAttributes;
    DWORD n = 0;
    if (!ReadConsoleOutputAttribute(h, &a, 1, info.dwCursorPosition, &n) || n != 1)
      a = info.wAttributes;
    atributo_inicial = a & ~BACKGROUND_INTENSITY;
  }
}

long sistema_leer(unsigned char* buf, std::size_t n) {
  DWORD pedir = n > 0x10000 ? 0x10000 : static_cast<DWORD>(n);
  for (;;) {
    DWORD leidos = 0;
    // At a console a line that starts with Ctrl-Z comes back empty, the
    // end of the input; one later in the line arrives as the byte 0x1A,
    // which the input layer takes as the end too.
    if (ReadFile(flujo(0), buf, pedir, &leidos, nullptr)) return static_cast<long>(leidos);
    DWORD e = GetLastError();
    // The writing end of a pipe closed: the input has ended.
    if (e == ERROR_BROKEN_PIPE || e == ERROR_HANDLE_EOF) return 0;
    // A pipe in no-wait mode with nothing in it yet.
    if (e == ERROR_NO_DATA) {
      Sleep(1);
      continue;
    }
    error_guardado = e;
    return -1;
  }
}

// UTF-8 to UTF-16, keeping a sequence cut at the end of one write for the
// next. Malformed bytes become U+FFFD, never lost.
struct Utf8 {
  unsigned cp = 0;
  int faltan = 0;
};

static int longitud_utf8(unsigned char c, unsigned& cp) {
  if (c < 0x80) return cp = c, 1;
  if (c >= 0xC2 && c <= 0xDF) return cp = c & 0x1F, 2;
  if (c >= 0xE0 && c <= 0xEF) return cp = c & 0x0F, 3;
  if (c >= 0xF0 && c <= 0xF4) return cp = c & 0x07, 4;
  return cp = 0xFFFD, 1;
}

static bool escribir_consola(HANDLE h, const char* p, std::size_t n) {
  static Utf8 estado[3];
  Utf8& u = estado[h == flujo(2) ? 2 : 1];
  wchar_t w[512];
  std::size_t k = 0;
  auto vaciar = [&]() {
    const wchar_t* q = w;
    while (k > 0) {
      DWORD escritos = 0;
      if (!WriteConsoleW(h, q, static_cast<DWORD>(k), &escritos, nullptr) || escritos == 0) {
        error_guardado = GetLastError();
        return false;
      }
      q += escritos;
      k -= escritos;
    }
    return true;
  };
  auto poner = [&](unsigned cp) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      w[k++] = static_cast<wchar_t>(0xD800 + (cp >> 10));
      w[k++] = static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    } else {
      w[k++] = static_cast<wchar_t>(cp);
    }
  };
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (k > sizeof w / sizeof w[0] - 4 && !vaciar()) return false;
    if (u.faltan > 0) {
      if ((c & 0xC0) == 0x80) {
        u.cp = (u.cp << 6) | (c & 0x3F);
        if (--u.faltan == 0) poner(u.cp);
        continue;
      }
      u.faltan = 0;
      poner(0xFFFD);  // cut short: this byte starts afresh
    }
    unsigned cp;
    int largo = longitud_utf8(c, cp);
    if (largo == 1) {
      poner(cp);
    } else {
      u.cp = cp;
      u.faltan = largo - 1;
    }
  }
  return vaciar();
}

bool sistema_escribir(int fd, const char* p, std::size_t n) {
  HANDLE h = flujo(fd);
  if (es_consola(h)) return escribir_consola(h, p, n);
  while (n > 0) {
    DWORD pedir = n > 0x100000 ? 0x100000 : static_cast<DWORD>(n);
    DWORD escritos = 0;
    if (!WriteFile(h, p, pedir, &escritos, nullptr)) {
      error_guardado = GetLastError();
      return false;
    }
    // A pipe in no-wait mode that is full takes nothing: wait for room.
    if (escritos == 0) Sleep(1);
    p += escritos;
    n -= escritos;
  }
  return true;
}

bool sistema_terminal() { return es_consola(flujo(1)); }
bool sistema_terminal_error() { return es_consola(flujo(2)); }

// The console window (what the user sees of its screen buffer) filled with
// blanks, and the cursor at its top-left corner.
bool sistema_borrar_pantalla() {
  REQUIERE(sistema_terminal());
  HANDLE h = flujo(1);
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(h, &info)) {
    error_guardado = GetLastError();
    return false;
  }
  const SMALL_RECT& v = info.srWindow;
  DWORD ancho = static_cast<DWORD>(v.Right - v.Left + 1);
  for (SHORT fila = v.Top; fila <= v.Bottom; ++fila) {
    COORD desde = {v.Left, fila};
    DWORD hechos;
    if (!FillConsoleOutputCharacterW(h, L' ', ancho, desde, &hechos) ||
        !FillConsoleOutputAttribute(h, atributo_inicial, ancho, desde, &hechos)) {
      error_guardado = GetLastError();
      return false;
    }
  }
  if (!SetConsoleCursorPosition(h, COORD{v.Left, v.Top})) {
    error_guardado = GetLastError();
    return false;
  }
  return true;
}

// The system's own text for the error, without its line end and full stop.
const char* sistema_razon() {
  static char texto[256];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error_guardado, 0, texto, sizeof texto, nullptr);
  while (n > 0 && (texto[n - 1] == '\r' || texto[n - 1] == '\n' || texto[n - 1] == ' ' ||
                   texto[n - 1] == '.'))
    --n;
  if (n == 0)
    n = static_cast<DWORD>(std::snprintf(texto, sizeof texto, "error %lu",
                                         static_cast<unsigned long>(error_guardado)));
  texto[n] = '\0';
  return texto;
}
