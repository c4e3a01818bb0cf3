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

Answer Unattended::SafeAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNoCancel:
    case Buttons::YesNo:
        return Answer::Yes;
    case Buttons::OKOnly:
    case Buttons::OKCancel:
        return Answer::OK;
    case Buttons::AbortRetryIgnore:
        return Answer::Ignore;
    case Buttons::RetryCancel:
        return Answer::Cancel;
    }
    return Answer::OK;
}

QStringList Unattended::Said()
{
    return said();
}

void Unattended::Note(const MsgBoxRequest& request)
{
    said().append(request.text);
    std::fprintf(stderr, "%s: %s\n", qPrintable(request.title), qPrintable(request.text));
    std::fflush(stderr);
}

} // namespace forms
