#include "reader/reading/ui/ZQRReaderPromptCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "reader/framework/appearance/ZQRUIAppearance.h"

namespace zq {

namespace {
constexpr double kZQRPromptTitleTop = 150;
constexpr double kZQRPromptButtonWidth = 100;
constexpr double kZQRPromptButtonHeight = 36;
constexpr double kZQRPromptButtonGap = 20;
}  // namespace

ZQRReaderPromptCellType ZQRReaderPromptCellType::bookUnavailable() {
  return {QStringLiteral("已下架"), QStringLiteral("非常抱歉，这本书已经下架啦～"), {QStringLiteral("返回")}, {0}};
}

ZQRReaderPromptCell::ZQRReaderPromptCell(const QRectF& frame, QObject* parent) : ui::CollectionViewCell(QString(), parent) {
  setFrame(frame);
  m_title = new ui::Label(contentView());
  m_title->setTextAlignment(ui::TextAlignment::Center);
  contentView()->addSubview(m_title);
  m_subtitle = new ui::Label(contentView());
  m_subtitle->setTextAlignment(ui::TextAlignment::Center);
  m_subtitle->setNumberOfLines(0);
  contentView()->addSubview(m_subtitle);
  m_line = new ui::View(QRectF(), contentView());
  contentView()->addSubview(m_line);
  m_related = new ui::Label(contentView());
  m_related->setText(QStringLiteral("相关推荐"));
  m_related->setHidden(true);  // no related-books grid yet
  contentView()->addSubview(m_related);
  setupAppearance();
}

void ZQRReaderPromptCell::setVisibleMode(qint64 mode) {
  m_visibleMode = mode;
  setupAppearance();
}

void ZQRReaderPromptCell::setType(const ZQRReaderPromptCellType& type) {
  m_type = type;
  m_title->setText(type.msgTitle);
  m_subtitle->setText(type.msgSubTitle);
  qDeleteAll(m_buttons);
  m_buttons.clear();
  for (qsizetype i = 0; i < type.buttonTitles.size(); ++i) {
    auto* b = new ui::Button(ui::Button::Type::Custom, contentView());
    const int action = type.actions.value(i, 0);
    b->setTag(action);
    b->setTitle(type.buttonTitles.at(i));
    b->addTarget(this, ui::TouchUpInside, [this, action](ui::Control*) { buttonTapped(action); });
    contentView()->addSubview(b);
    m_buttons.append(b);
  }
  setupAppearance();
  setNeedsLayout();
}

void ZQRReaderPromptCell::buttonTapped(int action) {
  ZQRReaderPromptCellDelegate* d = m_delegate.get();
  if (!d) return;
  switch (action) {
    case 0: d->clickReturnButtonInEndPage(); break;
    case 1: d->clickCommentButtonInEndPage(); break;
    case 2: d->clickShareButtonInEndPage(); break;
    default: break;
  }
}

void ZQRReaderPromptCell::setupAppearance() {
  const ZQRUIAppearance& look = ZQRUIAppearance::defaultAppearance();
  contentView()->setBackgroundColor(look.readEndPageBGColor(m_visibleMode));
  const ZQRStyle title = look.readEndPageTitleStyle(m_visibleMode);
  m_title->setTextColor(title.fColor);
  if (title.font) m_title->setFont(*title.font);
  const ZQRStyle subtitle = look.readEndPageSubtitleStyle(m_visibleMode);
  m_subtitle->setTextColor(subtitle.fColor);
  if (subtitle.font) m_subtitle->setFont(*subtitle.font);
  m_related->setTextColor(subtitle.fColor);
  if (subtitle.font) m_related->setFont(*subtitle.font);
  m_line->setBackgroundColor(look.readEndPageLineColor(m_visibleMode));
  const ZQRStyle button = look.readEndPageButtonStyle(m_visibleMode);
  for (ui::Button* b : m_buttons) {
    b->layer().setCornerRadius(double(button.cornerRadius));
    b->layer().setBorderWidth(double(button.borderWith));
    b->layer().setBorderColor(button.boderColor);
    b->setTitleColor(subtitle.fColor, ui::StateNormal);
    if (subtitle.font) b->titleLabel()->setFont(*subtitle.font);
  }
}

void ZQRReaderPromptCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const double w = bounds().width();
  m_title->setFrame(QRectF(0, kZQRPromptTitleTop, w, 32));
  m_subtitle->setFrame(QRectF(20, kZQRPromptTitleTop + 44, w - 40, 24));
  m_line->setFrame(QRectF(40, kZQRPromptTitleTop + 84, w - 80, 0.5));
  const double total = m_buttons.size() * kZQRPromptButtonWidth + std::max<qsizetype>(0, m_buttons.size() - 1) * kZQRPromptButtonGap;
  double x = (w - total) / 2;
  for (ui::Button* b : m_buttons) {
    b->setFrame(QRectF(x, kZQRPromptTitleTop + 108, kZQRPromptButtonWidth, kZQRPromptButtonHeight));
    x += kZQRPromptButtonWidth + kZQRPromptButtonGap;
  }
  m_related->setFrame(QRectF(20, kZQRPromptTitleTop + 180, w - 40, 20));
}

}  // namespace zq
