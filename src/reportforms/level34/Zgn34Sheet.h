#pragma once

#include "reportforms/common/ZgnSheet.h"
#include "reportforms/level34/Zgn34Profile.h"

class GradeBlock;
class QCheckBox;

// The sheet of the report forms of class levels 3 and 4 and of the half-year information: the
// shared sheet with the grade block, the text areas (general assessment and remarks, or the
// remarks with the talk wish) and, on the class-4 forms, the birth data. Each of the six forms is
// this sheet with its profile: where the block lies, how wide the texts run and how their heights
// come about.
class Zgn34Sheet : public ZgnSheet {
    Q_OBJECT

public:
    ~Zgn34Sheet() override;

    // --- protocol
    void ShowNewZgn() override;
    void ShowZgn(bool vblnIsZgnDataExist, bool vblnIsZgnTexteExist) override;
    void SetZgnTexteFont(qint32 Fsize) override;
    void BlattRandSetzen() override;
    // Keeps the class, sets the heading and opens on the empty-class panel until a report is shown.
    void Init(std::shared_ptr<clsKla> rKla, SpellChecker* rSpellCtrl, clsSettings* rAppSets) override;
    void ShowFas() override;
    void SetKlaProps() override;
    void PrintZgn(PrintEngine& oVPE, qint32 lSchueStartIndex, qint32 lSchueEndIndex, bool flagPreview,
                  bool flagVorab, std::optional<qint32> lPrnMode = std::nullopt) override;
    void PrintZgnEmpty(PrintEngine& rVPE, bool vIsPreview, bool vForAllSchues, qint32 vCountZgns,
                       bool vDoPrnKlaDaten, bool vDoPrnDate, qint32 vTextLinesDist,
                       std::optional<qint32> lPrnMode = std::nullopt);

    // --- what the card and the tests read
    const Zgn34Profile& Profile() const { return m_profile; }
    GradeBlock* Block() const { return m_block; }
    RichTextField* Beurt() const { return hed_BEURTEILUNG; }
    RichTextField* Bem() const { return hed_BEMERKUNGEN; }
    // The half-year forms: the height of the printed remarks box (0.1 mm).
    float msngBemerkHeight() const { return m_bemerkHeight; }
    // The class-3 portrait form: the space the two printed boxes share (0.1 mm).
    qint32 TexteHeight() const { return m_texteHeight; }
    // The subject rows as the last subject layout counted them.
    qint32 SubjectRows() const { return m_rows; }

protected:
    Zgn34Sheet(const Zgn34Profile& profile, QWidget* parent);

    void LayoutSheet() override;
    void PromotionClicked(int index) override;
    void FrameAreas() override;
    bool SaveShown(clsSchue& schue) override;
    AreaRole RoleOf(const RichTextField* area) const override;
    QWidget* AreaTabTarget(const RichTextField* area, bool back) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildBirthFields();
    void buildTexts();
    void buildTabChain();
    void SetZgnMargins();
    void SetBemerkHeight(qint32 rows);
    // Landscape year reports: the areas from the stored assessment height.
    void layoutLandscape(float textBeurtHeight);
    // Portrait year reports: the areas' heights in 0.1 mm as shown (2 mm more than the boxes).
    void layoutPanel(double beurtTenths, double bemTenths);
    // Class 4 portrait: the text space by the promotion, the remarks height c in 0.1 mm.
    void SetTexteHeight(qint32 rows, bool promoted, qint32 c);
    void emptyBirth();
    bool loadTexts(clsSchue& schue);
    void moveOn(QWidget* from);
    void gradeFocus(int pos);
    void dividerMove(double d);
    qint32 noteOf(qint32 pos) const;
    void setNoteOf(qint32 pos, qint32 note);

    const Zgn34Profile& m_profile;
    GradeBlock* m_block = nullptr;
    RichTextField* hed_BEURTEILUNG = nullptr;
    RichTextField* hed_BEMERKUNGEN = nullptr;
    HEdDivider* img_HEdDivider = nullptr;
    QWidget* picTexte = nullptr;
    QLabel* la_Beurteilung = nullptr;
    QLabel* la_Bemerkungen = nullptr;
    QCheckBox* ch_Gespraech = nullptr;
    QLabel* la_Gespraech = nullptr;
    QLineEdit* ed_GebAm = nullptr;
    QLineEdit* ed_GebIn[3] = {nullptr, nullptr, nullptr}; // index 1 and 2

    TwipsGeometry gBeurt, gBem, gDiv, gTexte, gLaBeurt, gLaBem, gCh, gLaCh;
    TwipsGeometry gLine[24];

    float m_bemerkHeight = 0;
    qint32 m_texteHeight = 0;
    qint32 m_rows = 1;
    // The pupil whose grades the block writes: the one the last show took.
    std::weak_ptr<clsSchue> m_gradeSchue;
};
