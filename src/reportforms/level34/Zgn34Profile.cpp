#include "reportforms/level34/Zgn34Profile.h"

const Zgn34Profile& Zgn34Profile::Of(Form form)
{
    using P = Zgn34Profile;
    using B = GradeBlockLayout;
    // The six forms side by side, in the order of Form.
    static const P profiles[] = {
        // name, kind, portrait, block, heights, assessment, widths and lines (mm), follow margin
        {"frm_Zgn3", P::Year3, false, B::Zgn3, P::Landscape131, true, 123, 113, 93, 83, false},
        {"frm_Zgn4", P::Year4, false, B::Zgn4, P::Landscape131, true, 123, 113, 93, 83, false},
        {"frm_ZgnHJ", P::HalfYear, false, B::HJ, P::HjLandscape, false, 0, 0, 93, 83, false},
        {"frm_ZgnHJ_A4", P::HalfYear, true, B::HJ, P::HjPortrait, false, 0, 0, 150, 140, true},
        {"frm_Zgn3_A4", P::Year3, true, B::Zgn3, P::Year3Portrait, true, 195, 185, 155, 145, true},
        {"frm_Zgn4_A4", P::Year4, true, B::Zgn4, P::Year4Portrait, true, 195, 185, 155, 145, true},
    };
    return profiles[int(form)];
}
