#pragma once

#include <QString>

// A new GUID as the records store it: 38 characters, braces around upper-case hexadecimal digits.
QString CreateGUIDString();

// A GUID text brought into that stored form; an empty text when the text is no GUID.
QString NormalizeGUIDString(const QString& text);
