#include "pay/ui/ZQVipAgreementView.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace zq {

namespace {
const QString kSelected = QStringLiteral("autobuy-selected-day");
const QString kNormal = QStringLiteral("autobuy-normal-day");
const QColor kTextColor(79, 79, 79);
constexpr double kBoxLeft = 15;
constexpr double kBoxTop = 11.5;
constexpr double kBoxSize = 20;
constexpr double kTextGap = 9;
constexpr double kTextHeight = 13;

void registerArt() {
  static const bool done = [] {
    if (ui::ImageStore::named(kSelected).isNull())
      ui::ImageStore::registerPlaceholder(kSelected, QSizeF(kBoxSize, kBoxSize), QColor(243, 156, 17));
    if (ui::ImageStore::named(kNormal).isNull())
      ui::ImageStore::registerPlaceholder(kNormal, QSizeF(kBoxSize, kBoxSize), QColor(210, 210, 210));
    return true;
  }();
  Q_UNUSED(done);
}
}  // namespace

ZQVipAgreementView::ZQVipAgreementView(CallBack callBack, QObject* parent)
    : ui::View(QRectF(), parent), m_callBackBlock(std::move(callBack)) {
  registerArt();
  setBackgroundColor(Qt::white);

  m_selectImgV = new ui::ImageView(ui::ImageStore::named(kSelected));
  m_selectImgV->setUserInteractionEnabled(true);
  auto* boxTap = new ui::TapGestureRecognizer(m_selectImgV);
  boxTap->addTarget([this](ui::GestureRecognizer*) { selectImgVSingleTap(); });
  m_selectImgV->addGestureRecognizer(boxTap);
  addSubview(m_selectImgV);

  m_agreementL = new ui::Label();
  const QString text = QStringLiteral("我已阅读并同意墨鲸听书付费会员服务协议");
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(13);
  attributes.color = kTextColor;
  attributes.underline = ui::UnderlineStyle::Single;
  m_agreementL->setAttributedText(ui::AttributedString(text, attributes));
  m_agreementL->setUserInteractionEnabled(true);
  auto* textTap = new ui::TapGestureRecognizer(m_agreementL);
  textTap->addTarget([this](ui::GestureRecognizer*) { agreementLSingleTap(); });
  m_agreementL->addGestureRecognizer(textTap);
  addSubview(m_agreementL);
}

void ZQVipAgreementView::setIsSelected(bool selected) {
  m_isSelected = selected;
  m_selectImgV->setImage(ui::ImageStore::named(selected ? kSelected : kNormal));
}

void ZQVipAgreementView::selectImgVSingleTap() {
  setIsSelected(!m_isSelected);
  if (m_callBackBlock) m_callBackBlock(1, m_isSelected);
}

void ZQVipAgreementView::agreementLSingleTap() {
  if (m_callBackBlock) m_callBackBlock(2, m_isSelected);
}

void ZQVipAgreementView::layoutSubviews() {
  ui::View::layoutSubviews();
  m_selectImgV->setFrame(QRectF(kBoxLeft, kBoxTop, kBoxSize, kBoxSize));
  const double left = kBoxLeft + kBoxSize + kTextGap;
  const double centerY = kBoxTop + kBoxSize / 2;
  m_agreementL->setFrame(QRectF(left, centerY - kTextHeight / 2, std::max(0.0, bounds().width() - left), kTextHeight));
}

}  // namespace zq
