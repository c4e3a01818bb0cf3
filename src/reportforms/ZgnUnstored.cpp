#include "reportforms/ZgnUnstored.h"

#include "app/TypedKept.h"
#include "model/clsKla.h"
#include "model/clsKlaFa.h"
#include "model/clsKlaFas.h"
#include "model/clsSchue.h"
#include "model/clsSchues.h"
#include "platform/richtext/StoredText.h"
#include "reportforms/common/mod_MainRichText.h"

#include <QHash>

namespace ZgnUnstored {

namespace {

using Values = QList<std::pair<QString, QString>>;

// The value of column among values; empty where it has none.
QString valueOf(const Values& values, const QString& column)
{
    for (const auto& [name, value] : values)
        if (name == column)
            return value;
    return {};
}

QString yesNo(const QString& stored)
{
    return stored == QLatin1String("0") ? QStringLiteral("nein") : QStringLiteral("ja");
}

// The pupil's row, by the labels of the card's head and of the pupil list.
QList<forms::TypedField> rowFields(const clsSchue& schue)
{
    if (schue.IsInDB() && !schue.IsDirty())
        return {};
    struct Shown {
        QString label;
        QString column;
        QString value;
    };
    const QList<Shown> all{
        {QStringLiteral("Name"), QStringLiteral("Name"), schue.Name()},
        {QStringLiteral("Vorname"), QStringLiteral("Vorname"), schue.Vorname()},
        {QStringLiteral("Geschl."), QStringLiteral("Geschl"),
         schue.IsGeschlM() ? QStringLiteral("m") : QStringLiteral("w")},
        {QStringLiteral("Konfession"), QStringLiteral("Konf"), schue.Konf()},
        {QStringLiteral("Geboren am"), QStringLiteral("GebDatum"), schue.GebDatum()},
        {QStringLiteral("Geboren in (1. Zeile)"), QStringLiteral("GebOrt1"), schue.GebOrt1()},
        {QStringLiteral("Geboren in (2. Zeile)"), QStringLiteral("GebOrt2"), schue.GebOrt2()}};
    QList<forms::TypedField> shown;
    // A field she emptied is kept empty: the file still holds what she cleared.
    for (const Shown& field : all)
        if (!field.value.isEmpty() || !valueOf(schue.HeldRow(), field.column).isEmpty())
            shown.append({field.label, field.value});
    return shown;
}

// A grade as the card writes it; none for a position without one.
QString gradeText(clsKla& kla, const QString& stored)
{
    const qint32 note = stored.toInt();
    if (note == 0)
        return {};
    const QString text = kla.GetNotenTextFormated(note, kla.NoBezArt());
    return text.isEmpty() ? QString::number(note) : text;
}

// The report data: the grades given, by their subjects, the promotion and the wish for a talk. The
// record is stored whole, so that every field counts as changed: a subject without a grade names
// nothing she typed, unless the file holds a grade there that she cleared.
QList<forms::TypedField> dataFields(clsKla& kla, const clsSchue& schue)
{
    QList<forms::TypedField> fields;
    const Values held = schue.HeldZgnData();
    for (const auto& [column, stored] : schue.UnstoredZgnData()) {
        const bool cleared = stored.toInt() == 0 && valueOf(held, column).toInt() != 0;
        if (column == QLatin1String("IsVersetzt")) {
            fields.append({QStringLiteral("Versetzt"), yesNo(stored)});
            continue;
        }
        if (column == QLatin1String("IsGesprErw")) {
            fields.append({QStringLiteral("Ein Gespräch ist erwünscht"), yesNo(stored)});
            continue;
        }
        if (column == QLatin1String("NoDe") || column == QLatin1String("NoMa")) {
            if (stored.toInt() != 0 || cleared)
                fields.append({column == QLatin1String("NoDe") ? QStringLiteral("Deutsch")
                                                               : QStringLiteral("Mathematik"),
                               gradeText(kla, stored)});
            continue;
        }
        bool numbered = false;
        const qint32 pos = column.startsWith(QLatin1String("No")) ? column.mid(2).toInt(&numbered) : 0;
        // The heights and the text size the card lays out.
        if (!numbered)
            continue;
        const QString grade = gradeText(kla, stored);
        if (pos == 1) {
            if (!grade.isEmpty() || cleared)
                fields.append({QStringLiteral("Religionslehre"), grade});
            continue;
        }
        if (grade.isEmpty() && !cleared)
            continue;
        const std::shared_ptr<clsKlaFa> fa = kla.KlaFas() ? kla.KlaFas()->Item(pos) : nullptr;
        const bool used = fa && fa->FachID() != 0 && !fa->BezForSLine().isEmpty();
        // A grade kept at a position without its subject is hers all the same.
        fields.append({used ? fa->BezForSLine() : QStringLiteral("Fach an Position %1").arg(pos), grade});
    }
    return fields;
}

// A stored text as she reads it on the card, its rows run together into their paragraphs.
QString textOf(const QString& stored)
{
    bool ok = false;
    const QString text = mod_Main::ConvertRTFUngebrochen(stored, &ok);
    return (ok ? text : StoredText::PlainText(stored)).trimmed();
}

// The texts as she reads them on the card; one she emptied is kept empty.
QList<forms::TypedField> textFields(const clsSchue& schue)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("BeurtVerhalten"), QStringLiteral("Verhalten")},
        {QStringLiteral("BeurtArbeiten"), QStringLiteral("Arbeiten")},
        {QStringLiteral("BeurtLernen"), QStringLiteral("Lernen")},
        {QStringLiteral("Hinw"), QStringLiteral("Hinweise")},
        {QStringLiteral("Beurt"), QStringLiteral("Allgemeine Beurteilung")},
        {QStringLiteral("Bem"), QStringLiteral("Bemerkungen")}};
    QList<forms::TypedField> fields;
    const Values held = schue.HeldZgnTexte();
    for (const auto& [column, stored] : schue.UnstoredZgnTexte()) {
        const QString text = textOf(stored);
        if (!text.isEmpty() || !textOf(valueOf(held, column)).isEmpty())
            fields.append({labels.value(column, column), text});
    }
    return fields;
}

} // namespace

QList<forms::TypedPart> Parts(clsKla& kla, clsSchues& schues)
{
    QList<forms::TypedPart> parts;
    for (qint32 i = 1; i <= schues.Count(); ++i) {
        const std::shared_ptr<clsSchue> schue = schues.Item(i);
        if (!schue)
            continue;
        forms::TypedPart part{{TypedKept::KlaText(kla), TypedKept::SchueText(*schue)}, {}};
        part.fields << rowFields(*schue) << dataFields(kla, *schue) << textFields(*schue);
        if (!part.fields.isEmpty())
            parts.append(part);
    }
    return parts;
}

} // namespace ZgnUnstored
