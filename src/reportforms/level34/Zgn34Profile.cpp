#include "reportforms/level34/Zgn34Profile.h"

namespace {

using P = Zgn34Profile;
using B = GradeBlockLayout;

} // namespace

const Zgn34Profile& Zgn34Profile::Zgn3()
{
    static const P p{
        QStringLiteral("frm_Zgn3"), P::Year3, false, B::Zgn3, P::Landscape131, true, 123, 113, 93, 83, false};
    return p;
}

const Zgn34Profile& Zgn34Profile::Zgn4()
{
    static const P p{
        QStringLiteral("frm_Zgn4"), P::Year4, false, B::Zgn4, P::Landscape131, true, 123, 113, 93, 83, false};
    return p;
}

const Zgn34Profile& Zgn34Profile::ZgnHJ()
{
    static const P p{
        QStringLiteral("frm_ZgnHJ"), P::HalfYear, false, B::HJ, P::HjLandscape, false, 0, 0, 93, 83, false};
    return p;
}

const Zgn34Profile& Zgn34Profile::ZgnHJ_A4()
{
    static const P p{
        QStringLiteral("frm_ZgnHJ_A4"), P::HalfYear, true, B::HJ, P::HjPortrait, false, 0, 0, 150, 140, true};
    return p;
}

const Zgn34Profile& Zgn34Profile::Zgn3_A4()
{
    static const P p{QStringLiteral("frm_Zgn3_A4"),
                     P::Year3,
                     true,
                     B::Zgn3,
                     P::Year3Portrait,
                     true,
                     195,
                     185,
                     155,
                     145,
                     true};
    return p;
}

const Zgn34Profile& Zgn34Profile::Zgn4_A4()
{
    static const P p{QStringLiteral("frm_Zgn4_A4"),
                     P::Year4,
                     true,
                     B::Zgn4,
                     P::Year4Portrait,
                     true,
                     195,
                     185,
                     155,
                     145,
                     true};
    return p;
}
