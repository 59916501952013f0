/*
 * Builds a two-button bar in code and lays it out entirely with constraints. The constructor
 * registers the artwork, sets the frame, then creates a top rule, two buttons and a thin divider
 * between them, and ties them to the bar's edges. Both buttons come from one helper, so they share
 * font, insets and image states. Afterwards only the selected state changes, through the enable
 * setter; taps are left to whoever fetches the buttons.
 */
#include "reader/bookshelf/ui/ZQREditView.h"

#include "app/ZQTools.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/bookshelf/ui/ZQRShelfArt.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
constexpr double kZQREditViewTitleSize = style::kCaptionFontSize;
constexpr double kZQREditViewMiddleLineInset = 12;

// Loads one image per control state, so switching the look later needs only the selected flag. No
// title is given for the selected state here. The caller has to add the button to a view.
ui::Button* zqrEditViewButton(const QString& title, const char* image, const char* dimmedImage) {
  auto* button = new ui::Button(ui::Button::Type::Custom);
  button->setTitle(title, ui::StateNormal);
  button->setTitleColor(style::kTextGrey, ui::StateNormal);
  button->titleLabel()->setFont(ui::TextMetrics::shared().font(kZQREditViewTitleSize));
  button->setImage(ui::ImageStore::named(QString::fromLatin1(image)), ui::StateNormal);
  button->setImage(ui::ImageStore::named(QString::fromLatin1(dimmedImage)), ui::StateSelected);
  // The icon above the title.
  button->setImageEdgeInsets(ui::EdgeInsets{-16, 36.5, 0, 0});
  // These offsets push the title down while the icon's own insets lift it, so adjust the two sets
  // together.
  button->setTitleEdgeInsets(ui::EdgeInsets{26, -10, 0, 0});
  button->setTranslatesAutoresizingMaskIntoConstraints(false);
  return button;
}
}  // namespace

ZQREditView::ZQREditView(const QRectF& frame, QObject* parent) : ui::View(parent) {
  // Has to run before the subviews are built, because the helper looks up its images by name as
  // each button is created.
  registerShelfArt();
  setFrame(frame);
  setupSubviews();
}

void ZQREditView::setupSubviews() {
  const double hairline = ZQTools::lineWidthBaseDevice();
  m_topLine = new ui::View;
  m_topLine->setBackgroundColor(style::kBorderGrey);
  m_topLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_topLine);

  m_deleteButton = zqrEditViewButton(QStringLiteral("删除"), "trash", "trash_lose");
  addSubview(m_deleteButton);
  m_middleLine = new ui::View;
  m_middleLine->setBackgroundColor(style::kBorderGrey);
  m_middleLine->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_middleLine);
  m_donwloadButton = zqrEditViewButton(QStringLiteral("下载"), "zqr_downlod", "zqr_downlod_lose");
  addSubview(m_donwloadButton);

  // Worked example: with a bar 320 wide and a hairline of 0.5, each button is 159.75 wide and the
  // divider 0.5, which adds up to 320. The chain from left edge to right edge fixes every width,
  // so a changed term must keep that sum. Activation comes after all the views are added, since
  // the anchors need a common ancestor.
  ui::LayoutConstraint::activate({
      m_topLine->topAnchor().constraintEqualTo(topAnchor()),
      m_topLine->leftAnchor().constraintEqualTo(leftAnchor()),
      m_topLine->rightAnchor().constraintEqualTo(rightAnchor()),
      m_topLine->heightAnchor().constraintEqualToConstant(hairline),
      m_deleteButton->leftAnchor().constraintEqualTo(leftAnchor()),
      m_deleteButton->bottomAnchor().constraintEqualTo(bottomAnchor()),
      m_deleteButton->topAnchor().constraintEqualTo(m_topLine->bottomAnchor()),
      // Half the bar less half the line: with the download button as wide, they share it.
      m_deleteButton->widthAnchor().constraintEqualTo(widthAnchor(), 0.5, -hairline / 2),
      m_middleLine->topAnchor().constraintEqualTo(m_topLine->bottomAnchor(), kZQREditViewMiddleLineInset),
      m_middleLine->bottomAnchor().constraintEqualTo(bottomAnchor(), -kZQREditViewMiddleLineInset),
      m_middleLine->leftAnchor().constraintEqualTo(m_deleteButton->rightAnchor()),
      m_middleLine->widthAnchor().constraintEqualToConstant(hairline),
      m_donwloadButton->rightAnchor().constraintEqualTo(rightAnchor()),
      m_donwloadButton->bottomAnchor().constraintEqualTo(bottomAnchor()),
      m_donwloadButton->topAnchor().constraintEqualTo(m_topLine->bottomAnchor()),
      m_donwloadButton->widthAnchor().constraintEqualTo(m_deleteButton->widthAnchor()),
      m_donwloadButton->leftAnchor().constraintEqualTo(m_middleLine->rightAnchor()),
  });
}

// Disabling is expressed as selection, which picks the dimmed images given to the helper.
void ZQREditView::setEnable(bool enable) {
  m_enable = enable;
  m_deleteButton->setSelected(!enable);
  m_donwloadButton->setSelected(!enable);
}

}  // namespace zq
