/*
 * Counts the living guards and collects the texts of answered boxes, both in statics shared by the
 * program. AnswerOf only picks an answer and Note only records; neither looks at IsOn, which is
 * left to the caller.
 */
#include "platform/forms/Unattended.h"

#include <cstdio>

namespace forms {

namespace {

int& depth()
{
    static int d = 0;
    return d;
}

QStringList& said()
{
    static QStringList s;
    return s;
}

} // namespace

Unattended::Unattended()
{
    // Only the outermost guard clears the list, so a nested one loses nothing and the texts stay
    // readable after the last has ended.
    if (depth()++ == 0)
        said().clear();
}

Unattended::~Unattended()
{
    --depth();
}

bool Unattended::IsOn()
{
    return depth() > 0;
}

Answer Unattended::AnswerOf(const MsgBoxRequest& request)
{
    if (request.unattended)
        return *request.unattended;
    switch (request.buttons) {
    case Buttons::OKOnly:
        return Answer::OK;
    case Buttons::YesNo:
        return Answer::No;
    case Buttons::AbortRetryIgnore:
        return Answer::Abort;
    case Buttons::OKCancel:
    case Buttons::YesNoCancel:
    case Buttons::RetryCancel:
        break;
    }
    return Answer::Cancel;
}

QStringList Unattended::Said()
{
    return said();
}

void Unattended::Note(const MsgBoxRequest& request)
{
    said().append(request.text);
    // Its lines as the box breaks them: a lone CR would glue them together wherever the output is read.
    QString text = request.text;
    // The pair goes first; otherwise "\r\n" would turn into two line breaks. The list above keeps
    // the text unchanged.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(text));
    std::fflush(stderr);
}

} // namespace forms
