// The programs' texts are code page 437; a terminal today, and vaplote's
// CSV, speak UTF-8. The texts hold three bytes above 0x7F (salida.h names
// them), and this is their one map.
#pragma once

// The UTF-8 of the CP437 byte c, two bytes; null for any other byte, which
// goes out as it is.
inline const char* cp437_en_utf8(unsigned char c) {
  switch (c) {
    case 0xF8:
      return "\xC2\xB0";  // °
    case 0xAD:
      return "\xC2\xA1";  // ¡
    case 0xA8:
      return "\xC2\xBF";  // ¿
    default:
      return nullptr;
  }
}
