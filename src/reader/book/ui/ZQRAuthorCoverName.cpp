/*
 * Shows one author of the grid as an avatar, a level tag and a name. The constructor creates the
 * views and calls configurateLayout once to place them; bindViewModel then fills them from the
 * view model's data map, as often as a new author is bound. Each binding sets the name, the tag's
 * visibility and the avatar afresh, so nothing of the previous author remains.
 */
#include "reader/book/ui/ZQRAuthorCoverName.h"

#include "base/ImageWebCache.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextMetrics.h"
#include "reader/framework/appearance/ZQRTagColorManager.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/ZQCommonArt.h"
#include "widgets/ui/rows/ZQRTagView.h"

namespace zq {

namespace {
constexpr double kAuthorCoverNameSide = 65, kAuthorCoverNameBorder = 2, kAuthorCoverNameTagWidth = 32;
}  // namespace

ZQRAuthorCoverName::ZQRAuthorCoverName(const QRectF& frame, QObject* parent) : ui::View(parent) {
  // Comes before the image view is made, since that looks up "default_head" at once.
  registerCommonArt();
  setFrame(frame);
  m_coverImage = new ui::ImageView(ui::ImageStore::named(QStringLiteral("default_head")));
  // Only a starting frame: configurateLayout hands the size over to constraints of the same 65 by
  // 65.
  m_coverImage->setFrame(QRectF(0, 0, kAuthorCoverNameSide, kAuthorCoverNameSide));
  m_coverImage->layer().setBorderWidth(kAuthorCoverNameBorder);
  m_coverImage->layer().setBorderColor(style::kWhite);
  addSubview(m_coverImage);
  m_tagLable = new ZQRTagView(ZQRTagView::TagTypeBordered);
  m_tagLable->setHidden(true);
  addSubview(m_tagLable);
  m_labelView = new ui::View;
  m_labelView->setBackgroundColor(style::kClear);
  addSubview(m_labelView);
  m_titleLabel = new ui::Label;
  m_titleLabel->setFont(ui::TextMetrics::shared().font(style::kFootnoteFontSize));
  m_titleLabel->setTextColor(blackTextColor());
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_titleLabel->setNumberOfLines(1);
  m_titleLabel->setBackgroundColor(style::kClear);
  m_labelView->addSubview(m_titleLabel);
  // Needs all four views in place, because it constrains them to each other and to this view.
  configurateLayout();
}

void ZQRAuthorCoverName::configurateLayout() {
  for (ui::View* v : std::initializer_list<ui::View*>{m_coverImage, m_tagLable, m_labelView, m_titleLabel})
    v->setTranslatesAutoresizingMaskIntoConstraints(false);
  // 32 wide, and wider for a level name too long for that: it grows to the left.
  m_tagLable->setWidthFittingTitle(kAuthorCoverNameTagWidth);
  // From top to bottom 65 for the avatar, 5 of gap and 30 for the label view make 100. As the
  // chain is tied to both the top and the bottom of this view, it fixes the height, and a frame of
  // another height would conflict with it. The name takes the upper 18 of the 30, leaving 12 free
  // below. Nothing is tied to this view's right edge, so in a wider view the avatar stays at the
  // left.
  ui::LayoutConstraint::activate({
      m_coverImage->topAnchor().constraintEqualTo(topAnchor()),
      m_coverImage->leftAnchor().constraintEqualTo(leftAnchor()),
      m_coverImage->widthAnchor().constraintEqualToConstant(kAuthorCoverNameSide),
      m_coverImage->heightAnchor().constraintEqualToConstant(kAuthorCoverNameSide),
      m_tagLable->rightAnchor().constraintEqualTo(m_coverImage->rightAnchor()),
      m_tagLable->bottomAnchor().constraintEqualTo(m_coverImage->bottomAnchor()),
      m_tagLable->heightAnchor().constraintEqualToConstant(16),
      m_labelView->topAnchor().constraintEqualTo(m_coverImage->bottomAnchor(), 5),
      m_labelView->leftAnchor().constraintEqualTo(m_coverImage->leftAnchor()),
      m_labelView->rightAnchor().constraintEqualTo(m_coverImage->rightAnchor()),
      m_labelView->heightAnchor().constraintEqualToConstant(30),
      m_labelView->bottomAnchor().constraintEqualTo(bottomAnchor()),
      m_titleLabel->topAnchor().constraintEqualTo(m_labelView->topAnchor()),
      m_titleLabel->leftAnchor().constraintEqualTo(m_labelView->leftAnchor()),
      m_titleLabel->rightAnchor().constraintEqualTo(m_labelView->rightAnchor()),
      m_titleLabel->heightAnchor().constraintEqualToConstant(18),
  });
}

// A null view model is allowed: it reads as an empty map, which empties the name, hides the tag
// and passes an empty address for the avatar.
void ZQRAuthorCoverName::bindViewModel(const std::shared_ptr<ZQRAuthorCoverNameVM>& viewModel) {
  m_itemViewModel = viewModel;
  const QVariantMap data = viewModel ? viewModel->data() : QVariantMap();
  m_titleLabel->setText(data.value(QStringLiteral("title")).toString());
  const QVariant level = data.value(QStringLiteral("AuthorLevel"));
  // Only a real text counts as a level. A number 3 would otherwise be converted to "3" and shown
  // as a tag.
  const QString levelText = level.typeId() == QMetaType::QString ? level.toString() : QString();
  if (!levelText.isEmpty()) {
    m_tagLable->setTitle(levelText);
    m_tagLable->setBackgroundColor(ZQRTagColorManager::shareInstance().authorTagColorForString(levelText).value_or(
        ZQRTagColorManager::defaultColor()));
    // Shown only after the title and colour are set; the other branch hides a tag left over from
    // an earlier author.
    m_tagLable->setHidden(false);
  } else {
    m_tagLable->setHidden(true);
  }
  // Round, keeping the white border it was made with.
  zq_setAvatorWithURL(m_coverImage, data.value(QStringLiteral("cover")).toString(),
                      ui::ImageStore::named(QStringLiteral("default_head")), false, kAuthorCoverNameBorder);
}

}  // namespace zq
