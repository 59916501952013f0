/*
 * Shows a check box image beside an underlined text and turns taps on either into one callback.
 * The selected flag lives here and the image follows it through setIsSelected(), which both the
 * owner and the box tap use.
 */
#include "pay/ui/ZQVipAgreementView.h"

#include "pay/ui/ZQVipZoneArt.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
const QString kSelected = QStringLiteral("autobuy-selected-day");
const QString kNormal = QStringLiteral("autobuy-normal-day");
const QString kAgreementText = QStringLiteral("我已阅读并同意墨鲸听书付费会员服务协议");
constexpr double kBoxX = 15, kBoxY = 11.5, kBoxSide = 20;
constexpr double kVipAgreementViewTextGap = 9, kVipAgreementViewTextH = 13;
}  // namespace

ZQVipAgreementView::ZQVipAgreementView(CallBack callBack, QObject* parent)
    : ui::View(parent), m_callBackBlock(std::move(callBack)) {
  registerVipZoneArt();
  setBackgroundColor(style::kWhite);
  // The first image has to agree with the initial value of m_isSelected, which is true, since the
  // constructor does not go through setIsSelected().
  m_selectImgV = new ui::ImageView(ui::ImageStore::named(kSelected));
  m_selectImgV->setUserInteractionEnabled(true);
  auto* boxTap = new ui::TapGestureRecognizer(m_selectImgV);
  boxTap->addTarget([this](ui::GestureRecognizer*) { selectImgVSingleTap(); });
  m_selectImgV->addGestureRecognizer(boxTap);
  addSubview(m_selectImgV);

  m_agreementL = new ui::Label;
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(style::kFootnoteFontSize);
  attributes.color = style::kTextDark;
  attributes.underline = ui::UnderlineStyle::Single;
  m_agreementL->setAttributedText(ui::AttributedString(kAgreementText, attributes));
  m_agreementL->setUserInteractionEnabled(true);
  auto* textTap = new ui::TapGestureRecognizer(m_agreementL);
  textTap->addTarget([this](ui::GestureRecognizer*) { agreementLSingleTap(); });
  m_agreementL->addGestureRecognizer(textTap);
  addSubview(m_agreementL);
}

// Flag and image change together here. As nothing is reported, the owner may call this from inside
// its callback without starting a loop.
void ZQVipAgreementView::setIsSelected(bool selected) {
  m_isSelected = selected;
  m_selectImgV->setImage(ui::ImageStore::named(selected ? kSelected : kNormal));
}

void ZQVipAgreementView::selectImgVSingleTap() {
  // The flip comes before the report, so the first tap on a new view reports kind 1 with false.
  // Without a callback the box still toggles.
  setIsSelected(!m_isSelected);
  if (m_callBackBlock) m_callBackBlock(KindCheckBox, m_isSelected);
}

void ZQVipAgreementView::agreementLSingleTap() {
  if (m_callBackBlock) m_callBackBlock(KindAgreement, m_isSelected);
}

// The text starts at x 44 (15 + 20 + 9) and y 15 (11.5 + 3.5), which centres its 13 points on the
// box. A view narrower than 44 gives the text zero width instead of a negative one.
void ZQVipAgreementView::layoutSubviews() {
  ui::View::layoutSubviews();
  m_selectImgV->setFrame(QRectF(kBoxX, kBoxY, kBoxSide, kBoxSide));
  const double x = kBoxX + kBoxSide + kVipAgreementViewTextGap;
  m_agreementL->setFrame(QRectF(x, kBoxY + (kBoxSide - kVipAgreementViewTextH) / 2, qMax(0.0, bounds().width() - x), kVipAgreementViewTextH));
}

}  // namespace zq
