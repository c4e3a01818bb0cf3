/*
 * Puts soft hyphens into words with libhyphen. A caller names a pattern file by its path, and the
 * single cache behind loaded() turns that path into a shared dictionary, calling load() when it
 * has none yet. Preloading, the test for presence and the hyphenation itself go through this
 * cache, so they work on the same loaded patterns.
 */
#include "platform/spell/HyphenPatterns.h"

#include "platform/spell/DictionaryCache.h"

#include <QFile>
#include <QFileInfo>

#include <hyphen.h>

#include <cstdlib>

namespace spell::HyphenPatterns {

namespace {

constexpr QChar kSoftHyphen(0x00AD);

struct HyphenDeleter {
    void operator()(HyphenDict* d) const { hnj_hyphen_free(d); }
};

std::shared_ptr<HyphenDict> load(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return nullptr;
    HyphenDict* raw = hnj_hyphen_load(QFile::encodeName(path).constData());
    if (!raw)
        return nullptr;
    return std::shared_ptr<HyphenDict>(raw, HyphenDeleter());
}

DictionaryCache<HyphenDict>& loaded()
{
    static DictionaryCache<HyphenDict> dicts(&load);
    return dicts;
}

} // namespace

QString GermanPath()
{
    return QStringLiteral("/usr/share/hyphen/hyph_de_DE.dic");
}

void LoadInBackground(const QString& path)
{
    loaded().LoadInBackground(path);
}

bool Found(const QString& path)
{
    return loaded().Get(path) != nullptr;
}

QString Hyphenated(const QString& path, const QString& word)
{
    const std::shared_ptr<HyphenDict> dict = loaded().Get(path);
    // The encoded word needs one byte per character, because the result for byte i is applied to
    // character i of the word.
    std::string encoded;
    // The patterns are lower case in the dictionary's encoding; a word it cannot spell stays whole.
    if (!dict || word.isEmpty() || !Encode(word.toLower(), QByteArray(dict->cset), encoded) ||
        encoded.size() != size_t(word.size()))
        return word;
    const int n = int(encoded.size());
    // libhyphen requires room for the word's length plus 5 bytes here.
    QByteArray hyphens(n + 5, '\0');
    char** rep = nullptr;
    int* pos = nullptr;
    int* cut = nullptr;
    if (hnj_hyphen_hyphenate3(dict.get(), encoded.data(), n, hyphens.data(), nullptr, &rep, &pos, &cut, 2, 2,
                              2, 2) != 0)
        return word;
    QString out;
    for (int i = 0; i < n; ++i) {
        out += word.at(i);
        // Breaks that change the word's letters (old spellings) are not offered.
        const bool changesLetters = rep && rep[i];
        // An odd value allows a break after letter i: odd values at 3 and 6 in "Zeugnisse" give
        // Zeug, nis and se.
        if ((hyphens.at(i) & 1) && !changesLetters && i + 1 < n && word.at(i).isLetter() &&
            word.at(i + 1).isLetter())
            out += kSoftHyphen;
    }
    // libhyphen allocates the three arrays together when it meets a break that changes letters,
    // and the caller has to free them.
    if (rep) {
        for (int i = 0; i < n; ++i)
            std::free(rep[i]);
        std::free(rep);
        std::free(pos);
        std::free(cut);
    }
    return out;
}

} // namespace spell::HyphenPatterns
