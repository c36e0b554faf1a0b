#pragma once
// Windows-1252: the 8-bit text of songs (meta events) and of the program's text files.
#include <string>
#include <string_view>
class QString;

// Every byte maps to one character; the five bytes 1252 leaves undefined map to U+0081 and so on,
// so a decode followed by an encode gives back the same bytes.
QString DecodeCp1252(std::string_view Bytes);

// Characters 1252 cannot hold become '?'.
std::string EncodeCp1252(const QString& Text);
