#include "mine/ui/help/QKFeedbackTableViewCell.h"

#include "mine/ui/settings/ZQSettingsArt.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
}  // namespace

QString feedbackDisplayText(const QString& content) {
  const qsizetype mark = content.indexOf(QChar(0x00A9));
  return mark < 0 ? content : content.left(mark);
}

QSizeF feedbackTextSize(const QString& text) {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(QKFeedbackTableViewCell::kTextFontSize);
  return ui::TextMetrics::shared()
      .boundingRect(ui::AttributedString(text, attributes),
                    QSizeF(QKFeedbackTableViewCell::kTextWidth, std::numeric_limits<double>::infinity()),
                    ui::LineBreakMode::WordWrap)
      .size();
}

QKFeedbackTableViewCell::QKFeedbackTableViewCell(bool left, const QString& reuseIdentifier, QObject* parent)
    : ui::TableViewCell(Style::Subtitle, reuseIdentifier, parent), m_left(left) {
  registerSettingsArt();
  setSelectionStyle(SelectionStyle::None);
  setBackgroundColor(style::kClear);
  ui::View* content = contentView();
  m_timestamp = new ui::Label;
  m_timestamp->setFrame(QRectF(left ? 2 : 0, 12, bounds().width(), 18));
  m_timestamp->setTextAlignment(ui::TextAlignment::Center);
  m_timestamp->setBackgroundColor(style::kClear);
  m_timestamp->setFont(ui::TextMetrics::shared().font(style::kCaptionFontSize));
  m_timestamp->setTextColor(style::kTextGrey102);
  content->addSubview(m_timestamp);
  const ui::Image bubble = ui::ImageStore::named(left ? QStringLiteral("chatbubbleleft") : QStringLiteral("chatbubbleright"));
  m_bubble = new ui::ImageView(bubble.resizable(left ? ui::EdgeInsets{16, 22, 16, 17} : ui::EdgeInsets{16, 17, 16, 22},
                                                ui::Image::ResizingMode::Stretch));
  content->addSubview(m_bubble);
  m_message = new ui::Label;
  m_message->setNumberOfLines(0);
  m_message->setLineBreakMode(ui::LineBreakMode::WordWrap);
  m_message->setTextAlignment(ui::TextAlignment::Left);
  m_message->setFont(ui::TextMetrics::shared().font(kTextFontSize));
  m_message->setTextColor(left ? style::kBlack : style::kWhite);
  m_message->setBackgroundColor(style::kClear);
  content->addSubview(m_message);
}

void QKFeedbackTableViewCell::setMessage(const QString& text, const QString& datetime) {
  m_message->setText(text);
  m_timestamp->setText(datetime);
  setNeedsLayout();
}

void QKFeedbackTableViewCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const double w = bounds().width();
  m_timestamp->setFrame(QRectF(m_left ? 2 : 0, 12, w, 18));
  const QSizeF size = feedbackTextSize(m_message->text());
  if (m_left) {
    m_message->setFrame(QRectF(20, 40, kTextWidth, size.height()));
    m_bubble->setFrame(QRectF(8, 32, size.width() + 20, size.height() + 18));
  } else {
    m_message->setFrame(QRectF(w - size.width() - 20, 40, kTextWidth, size.height() + 6));
    m_bubble->setFrame(QRectF(m_message->frame().left() - 8, 36, size.width() + 20, size.height() + 18));
  }
  contentView()->setBackgroundColor(style::kWhite);
}

}  // namespace zq
