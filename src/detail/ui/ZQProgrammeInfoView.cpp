/*
 * Lays out a fixed-height programme header and turns a tap on the cover into a call of the stored
 * block. The constructor gives each label a frame computed from the screen width, and
 * layoutSubviews later derives the same columns again from the cover's current right edge. The two
 * computations must agree, or the labels would shift on the first layout pass. bindData changes
 * texts and the cover picture only, so it can be called repeatedly without a new layout.
 */
#include "detail/ui/ZQProgrammeInfoView.h"

#include "base/FormatNumber.h"
#include "base/ImageWebCache.h"
#include "detail/ui/ZQDetailArt.h"
#include "detail/ui/ZQDetailStyle.h"
#include "models/ZQProgramme.h"
#include "platform/foundation/Device.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

#include <QPointer>
#include <optional>

namespace zq {

namespace {

const QString kPlaceholder = QStringLiteral("square_default");
// 12.5 + 95 leaves another 12.5 below the cover in the height of 120, so it sits centred.
constexpr double kProgrammeInfoViewCoverLeft = 10, kCoverTop = 12.5, kCoverSide = 95;
constexpr double kGap = 10;
constexpr double kTitleTop = 14, kProgrammeInfoViewTitleHeight = 20;
constexpr double kProgrammeInfoViewLineHeight = 18;
// The lines are 22 apart and 18 high, which leaves 4 points between them.
constexpr double kFirstLine = 44, kSecondLine = 66, kThirdLine = 88;

double programmeInfoViewScreenWidth() { return Device::profile().width; }

}  // namespace

ZQProgrammeInfoView* ZQProgrammeInfoView::create(QObject* parent) {
  return new ZQProgrammeInfoView(QRectF(0, 0, programmeInfoViewScreenWidth(), kHeight), parent);
}

ZQProgrammeInfoView::ZQProgrammeInfoView(const QRectF& frame, QObject* parent) : ui::View(frame, parent) {
  registerDetailArt();
  setBackgroundColor(style::kWhite);
  const double left = kProgrammeInfoViewCoverLeft + kCoverSide + kGap;
  // On a 375-point screen left is 115, so half is (375 - 115 - 15) / 2 = 122.5.
  const double half = (programmeInfoViewScreenWidth() - left - 15) / 2;

  m_cover = new ui::ImageView(ui::ImageStore::named(kPlaceholder));
  m_cover->setFrame(QRectF(kProgrammeInfoViewCoverLeft, kCoverTop, kCoverSide, kCoverSide));
  m_cover->setContentMode(ui::ContentMode::ScaleAspectFill);
  // Aspect fill lets a picture that is not square spill past the frame, so it has to be clipped.
  m_cover->setClipsToBounds(true);
  m_cover->setUserInteractionEnabled(true);
  auto* tap = new ui::TapGestureRecognizer;
  // The pointer clears itself when the view is destroyed, so a late tap does nothing.
  QPointer<ZQProgrammeInfoView> self(this);
  tap->addTarget([self](ui::GestureRecognizer*) {
    if (self) self->onCoverTapGestureEvent();
  });
  m_cover->addGestureRecognizer(tap);
  addSubview(m_cover);

  m_title = new ui::Label;
  m_title->setFrame(QRectF(left, kTitleTop, programmeInfoViewScreenWidth() - left - kGap, kProgrammeInfoViewTitleHeight));
  m_title->setFont(ui::TextMetrics::shared().font(style::kCalloutFontSize));
  m_title->setTextColor(style::kText);
  addSubview(m_title);

  // Each row holds the address of a member pointer, so the loop both creates the label and stores
  // it in its member. At 375 points the left column spans 115 to 257.5 and the right one starts at
  // 262.5.
  const struct {
    ui::Label** label;
    double x, y, width;
  } lines[] = {
      {&m_category, left, kFirstLine, half + 20},        {&m_soundCount, left + half + 25, kFirstLine, half - 20},
      {&m_author, left, kSecondLine, half + 20},         {&m_playCount, left + half + 25, kSecondLine, half - 10},
      {&m_announcer, left, kThirdLine, 2 * half},
  };
  for (const auto& line : lines) {
    *line.label = new ui::Label;
    (*line.label)->setFrame(QRectF(line.x, line.y, line.width, kProgrammeInfoViewLineHeight));
    (*line.label)->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
    (*line.label)->setTextColor(style::kTextGrey);
    addSubview(*line.label);
  }

  m_bottomLine = new ui::View;
  m_bottomLine->setFrame(QRectF(0, kHeight - 0.5, programmeInfoViewScreenWidth(), 0.5));
  m_bottomLine->setBackgroundColor(style::detail::kInfoLine);
  // Starts hidden; a page that wants the line can show it through bottomLine().
  m_bottomLine->setHidden(true);
  addSubview(m_bottomLine);
}

void ZQProgrammeInfoView::bindData(const std::shared_ptr<ZQProgramme>& programme) {
  if (!programme) return;
  m_title->setText(programme->name);
  m_category->setText(QStringLiteral("类别：%1").arg(programme->category));
  // An empty or null announcer is shown as "佚名" (anonymous).
  m_announcer->setText(
      QStringLiteral("主播：%1").arg(programme->announcer.isEmpty() ? QStringLiteral("佚名") : programme->announcer));
  m_soundCount->setText(QStringLiteral("声音：%1").arg(programme->sections));
  m_playCount->setText(QStringLiteral("播放：%1").arg(formatStringWithNumber(programme->playCount)));
  const QString cover = programme->cover.isNull() ? QStringLiteral("") : programme->cover;
  zq_setImageWithURL(m_cover, cover, ui::ImageStore::named(kPlaceholder));
}

void ZQProgrammeInfoView::onCoverTapGestureEvent() {
  // Calling an empty std::function throws, so a view without a block must ignore the tap.
  if (m_tapBlock) m_tapBlock();
}

void ZQProgrammeInfoView::layoutSubviews() {
  ui::View::layoutSubviews();
  const double c = m_cover->frame().right() + kGap;
  // Reads the category's x before it is moved below. Once that x equals c, h matches the
  // constructor's half.
  const double h = (programmeInfoViewScreenWidth() - m_category->frame().x() - 15) / 2;
  // Moves a label sideways and changes its width only when one is given; y and height stay as the
  // constructor set them.
  auto place = [](ui::Label* label, double x, std::optional<double> width) {
    QRectF f = label->frame();
    f.moveLeft(x);
    if (width) f.setWidth(*width);
    label->setFrame(f);
  };
  place(m_title, c, std::nullopt);
  place(m_category, c, h + 20);
  // Depends on the category's new right edge, as the play count below depends on this label's x,
  // so the order of these calls matters.
  place(m_soundCount, m_category->frame().right() + 5, h - 20);
  place(m_author, c, h + 20);
  place(m_playCount, m_soundCount->frame().x(), h - 10);
  place(m_announcer, c, std::nullopt);
}

}  // namespace zq
