#pragma once

#include "platform/forms/Ui.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace spell {

// A word in a dictionary's encoding (hunspell's and libhyphen's name it); false when the encoding has
// no byte for one of its characters.
inline bool Encode(const QString& word, const QByteArray& encoding, std::string& out)
{
    const QByteArray enc = encoding.toUpper().replace('-', "").replace('_', "");
    if (enc == "UTF8") {
        out = word.toStdString();
        return true;
    }
    // The German dictionaries are ISO-8859-1.
    out.clear();
    for (const QChar c : word) {
        if (c.unicode() > 0xFF)
            return false;
        out += char(c.unicode());
    }
    return true;
}

// The dictionaries of one kind by path: loaded once in a run, in the background or when first asked
// for. A caller that finds its dictionary still loading waits for it under the hourglass. A file that
// is not there is looked for again next time, so a dictionary installed meanwhile is found.
template <class Dict> class DictionaryCache {
public:
    using Loader = std::shared_ptr<Dict> (*)(const QString&);
    explicit DictionaryCache(Loader load) : m_load(load) {}

    // The load runs in a thread that nothing waits for: the program ends at once even while a
    // dictionary is still loading (a future of std::async would hold the end until it is loaded).
    void LoadInBackground(const QString& path)
    {
        const std::lock_guard lock(m_mutex);
        if (m_loads.contains(path))
            return;
        std::promise<std::shared_ptr<Dict>> loading;
        m_loads.insert(path, loading.get_future().share());
        std::thread([load = m_load, path, loading = std::move(loading)]() mutable {
            try {
                loading.set_value(load(path));
            } catch (...) {
                loading.set_exception(std::current_exception());
            }
        }).detach();
    }

    std::shared_ptr<Dict> Get(const QString& path)
    {
        std::shared_future<std::shared_ptr<Dict>> load;
        std::promise<std::shared_ptr<Dict>> here;
        bool loadHere = false;
        {
            const std::lock_guard lock(m_mutex);
            if (auto it = m_loads.constFind(path); it != m_loads.cend()) {
                load = *it;
            } else {
                load = here.get_future().share();
                m_loads.insert(path, load);
                loadHere = true;
            }
        }
        if (loadHere) {
            here.set_value(m_load(path));
        } else if (load.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            forms::WaitCursor wait;
            load.wait();
        }
        std::shared_ptr<Dict> dict = load.get();
        if (!dict) {
            const std::lock_guard lock(m_mutex);
            m_loads.remove(path);
        }
        return dict;
    }

private:
    Loader m_load;
    std::mutex m_mutex;
    QHash<QString, std::shared_future<std::shared_ptr<Dict>>> m_loads;
};

} // namespace spell
