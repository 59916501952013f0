#include "account/ui/login/ZQEmailListView.h"

#include "base/MailString.h"
#include "platform/foundation/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMetrics.h"
#include "widgets/ui/ZQAppStyle.h"

namespace zq {

namespace {
const QString kCellId = QStringLiteral("mailCell");
constexpr int kSeparatorTag = 7301;
}  // namespace

const QStringList& ZQEmailListView::mailDomains() {
  static const QStringList domains = {
      QStringLiteral("qq.com"),    QStringLiteral("163.com"),  QStringLiteral("sina.com"),
      QStringLiteral("126.com"),   QStringLiteral("139.com"),  QStringLiteral("189.cn"),
      QStringLiteral("sohu.com"),  QStringLiteral("yahoo.com"), QStringLiteral("hotmail.com"),
      QStringLiteral("gmail.com"), QStringLiteral("outlook.com")};
  return domains;
}

ZQEmailListView::ZQEmailListView(const QRectF& frame, ui::TextField* field, QObject* parent) : ui::View(parent) {
  const double bottom = frame.y() + frame.height();
  m_maxH = Device::profile().height - 44 - 15 - bottom - 30;
  if (Device::compareSystemVersion(QStringLiteral("7.0")) >= 0) m_maxH -= 20;
  const double full = double(mailDomains().size()) * kRowHeight;
  const double height = m_maxH > full ? full : m_maxH;
  setFrame(QRectF(frame.x(), bottom, frame.width(), std::max(0.0, height)));

  m_field = field;
  if (field) field->setDelegate(this, this);

  m_table = new ui::TableView(ui::TableView::Style::Plain);
  m_table->setFrame(QRectF(0, 0, frame.width(), std::max(0.0, height)));
  m_table->setDataSource(this, this);
  m_table->setDelegate(this, this);
  m_table->layer().setCornerRadius(0.35);
  m_table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_table->registerCellClass(kCellId, [](const QString& id) {
    return new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
  });
  addSubview(m_table);
  setHidden(true);

  if (field) {
    NotificationCenter::defaultCenter().addObserver(this, QString::fromLatin1(ui::kTextFieldTextDidChangeNotification),
                                                    field, [this](const Notification&) { handleMatchText(); });
  }
}

void ZQEmailListView::handleMatchText() {
  const QString text = m_field ? m_field->text() : QString();
  if (!showMailList(text)) {
    setHidden(true);
    return;
  }
  m_mailList = matchMailListWithMailList(text, mailDomains());
  if (m_mailList.isEmpty()) {
    setHidden(true);
    return;
  }
  adjustTableHeight();
  m_table->reloadData();
  // Over the rows below the field, which were added after the list.
  if (ui::View* holder = superview()) holder->bringSubviewToFront(this);
  setHidden(false);
}

void ZQEmailListView::adjustTableHeight() {
  const double wanted = double(m_mailList.size()) * kRowHeight;
  const double height = std::max(0.0, wanted <= m_maxH ? wanted : m_maxH);
  const QRectF f = frame();
  setFrame(QRectF(f.x(), f.y(), f.width(), height));
  m_table->setFrame(bounds());
}

ui::TableViewCell* ZQEmailListView::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) {
  ui::TableViewCell* cell = table->dequeueReusableCell(kCellId, path);
  cell->textLabel()->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  cell->textLabel()->setTextColor(style::kTextGrey);
  cell->textLabel()->setText(m_mailList.value(path.row));
  return cell;
}

void ZQEmailListView::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& path) {
  ui::View* content = cell->contentView();
  ui::View* line = nullptr;
  for (ui::View* sub : content->subviews())
    if (sub->tag() == kSeparatorTag) line = sub;
  if (path.row >= m_mailList.size() - 1) {
    if (line) line->setHidden(true);
    return;
  }
  if (!line) {
    line = new ui::View;
    line->setTag(kSeparatorTag);
    line->setBackgroundColor(style::kSeparator);
    content->addSubview(line);
  }
  line->setHidden(false);
  line->setFrame(QRectF(0, kRowHeight - 1, Device::profile().width, 0.5));
}

void ZQEmailListView::didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) {
  if (m_field) {
    m_field->setText(m_mailList.value(path.row));
    m_field->resignFirstResponder();
  }
  setHidden(true);
}

void ZQEmailListView::scrollViewWillBeginDragging(ui::ScrollView*) {
  if (m_field) m_field->resignFirstResponder();
}

bool ZQEmailListView::textFieldShouldReturn(ui::TextField* field) {
  field->resignFirstResponder();
  if (!isHidden() && !m_mailList.isEmpty()) field->setText(m_mailList.first());
  setHidden(true);
  if (auto* d = delegate()) d->ZQEmailListViewShouldReturn(this);
  return true;
}

}  // namespace zq
