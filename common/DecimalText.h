// An integer in decimal digits, by hand rather than through the C library's wide printf, which
// is slow for many values and brings its whole formatting engine, floating point included, into
// the program.
#pragma once

#include <charconv>
#include <concepts>
#include <string>

template <std::integral T>
std::wstring DecimalText(T Value) {
  char Digits[24];
  char* End = std::to_chars(Digits, Digits + sizeof Digits, Value).ptr;
  return std::wstring(Digits, End);
}
