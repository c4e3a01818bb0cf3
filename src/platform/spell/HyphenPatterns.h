#pragma once

#include <QString>

// The hyphenation patterns of libhyphen, each file loaded once in a run and shared by everyone who
// hyphenates: the spell checker and the texts that must fit a box.
namespace spell::HyphenPatterns {

// The German patterns installed with the system.
QString GermanPath();

// Starts loading the patterns of that file in the background (they take seconds).
void LoadInBackground(const QString& path);

// Whether the patterns of that file are there (loads them when not yet loaded).
bool Found(const QString& path);

// The word with soft hyphens at the hyphenation points of the patterns in that file
// ("Zeug\u00ADnis\u00ADse"); the word itself when it has none, the patterns cannot spell it or the
// file is not there.
QString Hyphenated(const QString& path, const QString& word);

} // namespace spell::HyphenPatterns
