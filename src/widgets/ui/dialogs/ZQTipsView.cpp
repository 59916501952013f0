#include "widgets/ui/dialogs/ZQTipsView.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/dialogs/ZQDialogArt.h"

#include <QPointer>
#include <algorithm>

namespace zq {

namespace {

constexpr double kFontSize = style::kBodyFontSize;
constexpr double kMinHeight = 32;
constexpr double kIconInset = 5;
constexpr double kIconGap = 10;
constexpr double kTextInsetWithoutIcon = -5;  // the text starts 5 pt left of the group
// The text keeps clear of the bar's edges: a wrapped text would otherwise touch them.
constexpr double kTextSidePadding = 12;
constexpr double kTextVerticalPadding = 5;  // a one-line text still makes a 32 pt bar

using Constraint = std::shared_ptr<ui::LayoutConstraint>;

// The icon and text group. Its natural width is the one-line text's (plus the icon), at
// most the tip's; at a narrower width the text wraps and the group grows downwards.
class TipContentView : public ui::View {
 public:
  QSizeF intrinsicContentSizeForWidth(double width) const override {
    // Measuring solves this view's own constraints, which ask for its own size again.
    if (m_measuring) return {-1, -1};
    m_measuring = true;
    const QSizeF size = measure(width);
    m_measuring = false;
    return size;
  }
  QSizeF intrinsicContentSize() const override { return intrinsicContentSizeForWidth(-1); }

 private:
  QSizeF measure(double width) const {
    auto* self = const_cast<TipContentView*>(this);
    const QSizeF natural = ui::fittingSize(self, QSizeF(-1, -1));
    if (width < 0 && superview())
      width = std::min(natural.width(), std::max(0.0, superview()->bounds().width() - 2 * kTextSidePadding));
    if (width < 0 || width >= natural.width()) return natural;
    return {width, ui::fittingSize(self, QSizeF(width, -1)).height()};
  }
  mutable bool m_measuring = false;
};

// The text with its padding above and below, never lower than the bar's 32 pt: the floor
// is part of its own size, so the layout takes the wrapped height above it and the floor
// below it.
class TipLabel : public ui::Label {
 public:
  using Label::Label;
  QSizeF intrinsicContentSizeForWidth(double width) const override {
    if (width < 0) return intrinsicContentSize();
    return floored(Label::intrinsicContentSizeForWidth(width));
  }
  QSizeF intrinsicContentSize() const override { return floored(Label::intrinsicContentSize()); }

 private:
  static QSizeF floored(const QSizeF& s) {
    return {s.width(), std::max(s.height() + 2 * kTextVerticalPadding, kMinHeight)};
  }
};

void activate(std::initializer_list<Constraint> constraints) {
  for (const Constraint& c : constraints) c->setActive(true);
}

}  // namespace

ZQTipsView::ZQTipsView(const QString& title, const QString& iconName, QObject* parent)
    : View(parent), m_title(title), m_iconName(iconName) {
  registerDialogArt();
  setBackgroundColor(style::kClear);

  m_bgView = new ui::View;
  m_bgView->setBackgroundColor(style::kBlack);
  m_bgView->setAlpha(0.7);
  m_bgView->layer().setCornerRadius(2);
  m_bgView->setClipsToBounds(true);
  m_bgView->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(m_bgView);
  activate({m_bgView->leftAnchor().constraintEqualTo(leftAnchor()),
            m_bgView->rightAnchor().constraintEqualTo(rightAnchor()),
            m_bgView->topAnchor().constraintEqualTo(topAnchor()),
            m_bgView->bottomAnchor().constraintEqualTo(bottomAnchor())});

  m_contentView = new TipContentView;
  m_contentView->setBackgroundColor(style::kClear);
  m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
  // The group keeps its natural width (within the tip) rather than stretching to the bound.
  m_contentView->setContentHuggingPriority(ui::LayoutPriority::Required, ui::LayoutAxis::Horizontal);
  m_contentView->setContentCompressionResistancePriority(ui::LayoutPriority::Required, ui::LayoutAxis::Horizontal);
  addSubview(m_contentView);
  activate({m_contentView->topAnchor().constraintEqualTo(topAnchor()),
            m_contentView->bottomAnchor().constraintEqualTo(bottomAnchor()),
            m_contentView->centerXAnchor().constraintEqualTo(centerXAnchor()),
            m_contentView->widthAnchor().constraintLessThanOrEqualTo(widthAnchor(), -2 * kTextSidePadding)});

  if (!iconName.isNull()) {
    // A name that names no image still takes its place in the row.
    m_iconImage = new ui::ImageView(ui::ImageStore::named(iconName));
    m_iconImage->setTranslatesAutoresizingMaskIntoConstraints(false);
    m_contentView->addSubview(m_iconImage);
    activate({m_iconImage->leftAnchor().constraintEqualTo(m_contentView->leftAnchor(), kIconInset),
              m_iconImage->centerYAnchor().constraintEqualTo(m_contentView->centerYAnchor())});
  }

  m_titleLabel = new TipLabel(title);
  m_titleLabel->setBackgroundColor(style::kClear);
  m_titleLabel->setFont(ui::TextMetrics::shared().font(kFontSize));
  m_titleLabel->setTextColor(style::kWhite);
  m_titleLabel->setNumberOfLines(0);
  m_titleLabel->setTextAlignment(ui::TextAlignment::Center);
  m_titleLabel->setTranslatesAutoresizingMaskIntoConstraints(false);
  m_contentView->addSubview(m_titleLabel);
  activate({m_titleLabel->rightAnchor().constraintEqualTo(m_contentView->rightAnchor()),
            m_titleLabel->topAnchor().constraintEqualTo(m_contentView->topAnchor()),
            m_titleLabel->bottomAnchor().constraintEqualTo(m_contentView->bottomAnchor()),
            m_iconImage ? m_titleLabel->leftAnchor().constraintEqualTo(m_iconImage->rightAnchor(), kIconGap)
                        : m_titleLabel->leftAnchor().constraintEqualTo(m_contentView->leftAnchor(),
                                                                       kTextInsetWithoutIcon)});
}

QSizeF ZQTipsView::intrinsicContentSizeForWidth(double width) const {
  // Only the height is the tip's own; its width comes from the container's constraints.
  if (width < 0) return {-1, -1};
  return {-1, m_contentView->intrinsicContentSizeForWidth(std::max(0.0, width - 2 * kTextSidePadding)).height()};
}

void ZQTipsView::dismissAfterSeconds(double seconds) {
  QPointer<ZQTipsView> self(this);
  dispatchAfter(qint64(std::max(0.0, seconds) * 1000), [self] {
    if (self) self->remove();
  });
}

QSizeF ZQTipsView::titleSizeWith(const QString& text) {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(kFontSize);
  return ui::TextMetrics::shared().boundingRect(ui::AttributedString(text, attributes), QSizeF(1000, 16)).size();
}

}  // namespace zq
