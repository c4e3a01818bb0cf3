/*
 * Creates the text database inside the application fixture's folder and enters it in the settings
 * before InitData runs.
 */
#include "support/TextAppFixture.h"

#include "app/clsApp.h"
#include "core/clsSettings.h"
#include "core/clsSettingsOpt.h"

TextAppFixture::TextAppFixture() : m_app(std::make_unique<AppFixture>(false))
{
    const QString folder = m_app->Db().Dir() + QStringLiteral("/Texte");
    m_bank = std::make_unique<TextBankFixture>(folder, QStringLiteral("Schule.qmt"));
    m_app->App()->Settings()->Optionen()->setFolderTextDB(folder);
    m_app->App()->Settings()->setTextDB(QStringLiteral("Schule"));
}

TextAppFixture::~TextAppFixture()
{
    // Left to themselves the members would go in reverse order, the bank first.
    m_app.reset();
    m_bank.reset();
}

void TextAppFixture::Open()
{
    if (m_open)
        return;
    m_open = true;
    m_app->App()->InitData();
}
