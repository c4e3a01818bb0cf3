/*
 * Decides whether a promotion click may overwrite the remarks: MayReplace first tests the text
 * with IsReplaceableUnasked and shows the question only when that test fails.
 */
#include "reportforms/level34/PromotionRemarks.h"

#include "platform/forms/MsgBox.h"

namespace PromotionRemarks {

bool IsReplaceableUnasked(const QString& plainText)
{
    // The comparison is exact in case and wording, so "versetzt" or "Versetzt." leads to the
    // question.
    const QString t = plainText.trimmed();
    return t.isEmpty() || t == QLatin1String("Versetzt") || t == QLatin1String("Nicht versetzt");
}

QString QuestionText(const QString& newWord)
{
    const QString question =
        newWord.isEmpty() ? QStringLiteral("Wollen Sie diesen Text löschen ?")
                          : QStringLiteral("Wollen Sie diesen Text durch '%1' ersetzen ?").arg(newWord);
    return QStringLiteral("Die Bemerkungen enthalten bereits einen Text.\r\r") + question;
}

bool MayReplace(const QString& plainText, const QString& newWord)
{
    if (IsReplaceableUnasked(plainText))
        return true;
    return forms::MsgBox(QuestionText(newWord), forms::Buttons::YesNo, forms::Icon::Question,
                         QStringLiteral("Klassenziel"), 2, forms::Answer::No) == forms::Answer::Yes;
}

} // namespace PromotionRemarks
