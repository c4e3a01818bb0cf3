#pragma once

#include "support/AppFixture.h"
#include "support/TextBankFixture.h"

#include <memory>

// The application object with a text database "Schule.qmt" chosen in its settings, for tests of the
// text windows, which reach the bank through gobjApp->TxtData():
//   TextAppFixture fx;
//   const int k = fx.Bank().AddKrit(1, 1, "Betragen");
//   fx.Bank().AddText(1, k, 2, "£ ist höflich.", "£ ist höflich.", 345);
//   fx.Open();                                     // the facade opens the file on first use
class TextAppFixture {
public:
    TextAppFixture();
    ~TextAppFixture();
    TextAppFixture(const TextAppFixture&) = delete;
    TextAppFixture& operator=(const TextAppFixture&) = delete;

    AppFixture& App() { return *m_app; }
    TextBankFixture& Bank() { return *m_bank; }
    // Prepares the databases of the application object (once).
    void Open();

private:
    std::unique_ptr<AppFixture> m_app;
    std::unique_ptr<TextBankFixture> m_bank;
    bool m_open = false;
};
