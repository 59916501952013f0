/*
 * Shows a list of questions in which a tap on a question folds its answer in or out. viewDidLoad
 * reads the entries from a property list, fills one "0" or "1" flag per entry and then gives the
 * table its data source. A question is a table section: its header view carries the question, and
 * the answer is a row that exists while the flag is set. openCell flips the flag and reloads the
 * section, which rebuilds row count and arrow from m_openOrClose. That list must match m_dataArray
 * in length and order.
 */
#include "mine/ui/help/ZQQFAViewController.h"

#include <QPointer>
#include <limits>

#include "mine/ui/ZQMineStyle.h"
#include "mine/ui/settings/ZQSettingsArt.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageStore.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"
#include "screen/ui/CustomNavigationBar.h"
#include "screen/ui/ZQNavigationBarItem.h"

namespace zq {

namespace {
const QString kQFAAnswerCell = QStringLiteral("Answer_CellId");
constexpr double kQFAAnswerPadding = 22;  // 8 above and 14 below the text
constexpr double kQFAArrowTurnSeconds = 1.8;
}  // namespace

ZQQFAViewController::ZQQFAViewController(QObject* parent) : ZQBaseVC(parent) { setTitle(QStringLiteral("常见问题")); }

QVariantList ZQQFAViewController::loadQuestions(const QString& path) {
  const std::optional<QVariant> root = plist::readFile(path);
  if (!root || root->typeId() != QMetaType::QVariantList) return {};
  QVariantList questions;
  for (const QVariant& item : root->toList()) {
    if (item.typeId() != QMetaType::QVariantMap) continue;
    const QVariantMap entry = item.toMap();
    // A missing key yields an invalid QVariant, whose type is not QString, so this one test drops
    // entries that lack a text as well as those with a number or a list in its place.
    if (entry.value(QStringLiteral("question")).typeId() != QMetaType::QString ||
        entry.value(QStringLiteral("answer")).typeId() != QMetaType::QString)
      continue;
    questions << entry;
  }
  return questions;
}

void ZQQFAViewController::viewDidLoad() {
  ZQBaseVC::viewDidLoad();
  registerSettingsArt();
  setupNaviBar();
  m_dataArray = loadQuestions(Paths::resource(QStringLiteral("new_questions.plist")));
  // One flag per question, however many the list holds.
  m_openOrClose.clear();
  // The flags have to be in place before the data source is set, because numberOfRowsInSection
  // reads them. isOpen treats an index past the end as closed, since an empty string converts to
  // 0.
  for (qsizetype i = 0; i < m_dataArray.size(); ++i) m_openOrClose << QStringLiteral("0");
  const double top = customBarHeight();
  const QRectF bounds = view()->bounds();
  m_tableView = new ui::TableView(ui::TableView::Style::Plain);
  m_tableView->setFrame(QRectF(0, top, bounds.width(), bounds.height() - top));
  m_tableView->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  m_tableView->setShowsVerticalScrollIndicator(false);
  m_tableView->registerCellClass(kQFAAnswerCell, [](const QString& id) -> ui::TableViewCell* {
    auto* cell = new ui::TableViewCell(ui::TableViewCell::Style::Default, id);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    return cell;
  });
  m_tableView->setDataSource(this, this);
  m_tableView->setDelegate(this, this);
  view()->addSubview(m_tableView);
  // The table was added after the bar, so the bar has to be raised above it again.
  bringNavigationBarToFront(this);
}

void ZQQFAViewController::setupNaviBar() {
  addCustomNavigationBar(this);
  setVCTitle(this, QStringLiteral("常见问题"));
  addLeftBackBarItem(this);
}

QString ZQQFAViewController::textOf(int section, const char* key) const {
  // An index out of range or a missing key ends as an empty string, because every step of the
  // chain falls back to a default value.
  return m_dataArray.value(section).toMap().value(QString::fromLatin1(key)).toString();
}

double ZQQFAViewController::heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) {
  ui::TextAttributes attributes;
  attributes.font = ui::TextMetrics::shared().font(style::kSubheadFontSize);
  // This must equal the label width that willDisplayCell sets, the row less 10 on both sides;
  // otherwise the text would wrap differently from what is measured here. The infinite height
  // below lets the text take as many lines as it needs. A text 300 high gives a row of 322, one
  // 900 high is cut to 640 and gives 662.
  const double width = view()->bounds().width() - 20;
  const double h = ui::TextMetrics::shared()
                       .boundingRect(ui::AttributedString(textOf(indexPath.section, "answer"), attributes),
                                     QSizeF(width, std::numeric_limits<double>::infinity()),
                                     ui::LineBreakMode::WordWrap)
                       .height();
  // A taller answer is shown only as far as its row reaches.
  return std::min(h, kMaxAnswerHeight) + kQFAAnswerPadding;
}

ui::View* ZQQFAViewController::viewForHeaderInSection(ui::TableView*, int section) {
  const double w = view()->bounds().width();
  auto* header = new ui::View(QRectF(0, 0, w, kHeaderHeight));
  header->setBackgroundColor(style::kWhite);
  // The tag carries the section number to openCell: section 2 is stored as 103 and read back as
  // 103 - 101.
  header->setTag(kHeaderTagBase + section);
  auto* question = new ui::Label;
  question->setFrame(QRectF(10, 0, w - 30, kHeaderHeight));
  question->setFont(ui::TextMetrics::shared().font(style::kBodyFontSize));
  question->setBackgroundColor(style::kClear);
  question->setText(textOf(section, "question"));
  header->addSubview(question);
  auto* line = new ui::View(QRectF(0, kHeaderHeight - 0.5, w, 0.5));
  line->setBackgroundColor(style::mine::kRowLine);
  header->addSubview(line);
  auto* tap = new ui::TapGestureRecognizer(header);
  QPointer<ZQQFAViewController> self(this);
  QPointer<ui::View> weakHeader(header);
  // Both pointers are weak, so a tap delivered after the controller or the header is gone does
  // nothing.
  tap->addTarget([self, weakHeader](ui::GestureRecognizer*) {
    if (self && weakHeader) self->openCell(weakHeader);
  });
  header->addGestureRecognizer(tap);
  auto* arrow = new ui::ImageView(ui::ImageStore::named(QStringLiteral("more_icon")));
  // The position builds on the label's width, not its right edge: with w = 320 the label is 290
  // wide, so the arrow starts at 296 and ends at 305, 14.25 below the top.
  arrow->setFrame(QRectF(question->frame().width() + 6, (kHeaderHeight - 15.5) / 2, 9, 15.5));
  // Reloading a section asks for a new header, so the arrow takes its starting direction from the
  // flag and not from an earlier view.
  if (isOpen(section)) arrow->setTransform(QTransform().rotate(90));
  header->addSubview(arrow);
  return header;
}

void ZQQFAViewController::openCell(ui::View* header) {
  const int s = header->tag() - kHeaderTagBase;
  // A view whose tag lies outside the range given out by viewForHeaderInSection is ignored, which
  // keeps the list access below within bounds.
  if (s < 0 || s >= m_openOrClose.size()) return;
  ui::ImageView* arrow = nullptr;
  for (ui::View* sub : header->subviews()) {
    if (auto* image = qobject_cast<ui::ImageView*>(sub)) arrow = image;
  }
  const bool open = !isOpen(s);
  // The flag changes before the reload at the end, because the table then asks for the row count
  // and the header, and both depend on it.
  m_openOrClose[s] = open ? QStringLiteral("1") : QStringLiteral("0");
  if (arrow) {
    ui::AnimationOptions options;
    options.curve = ui::AnimationCurve::Linear;
    QPointer<ui::ImageView> weakArrow(arrow);
    ui::Animator::animate(kQFAArrowTurnSeconds, 0, options, [weakArrow, open] {
      // The target is an absolute rotation, not a further quarter turn, so repeated taps cannot
      // add up to a wrong angle.
      if (weakArrow) weakArrow->setTransform(open ? QTransform().rotate(90) : QTransform());
    });
  }
  m_tableView->reloadSections({s}, ui::TableViewRowAnimation::Automatic);
}

ui::TableViewCell* ZQQFAViewController::cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& indexPath) {
  ui::TableViewCell* cell = table->dequeueReusableCell(kQFAAnswerCell, indexPath);
  if (!cell) return nullptr;
  // A reused cell still holds the label of the answer it showed before.
  const QList<ui::View*> subviews = cell->contentView()->subviews();
  for (ui::View* sub : subviews) {
    if (!qobject_cast<ui::Label*>(sub)) continue;
    // Taking the label out at once matters, since deleteLater frees it only when control returns
    // to the event loop and it would otherwise overlap the new text until then.
    sub->removeFromSuperview();
    sub->deleteLater();
  }
  auto* label = new ui::Label;
  label->setNumberOfLines(0);
  // The label gets no frame here. The tag lets willDisplayCell find it and size it to the cell's
  // bounds.
  label->setTag(kAnswerTagBase + indexPath.section);
  label->setBackgroundColor(style::kClear);
  label->setTextColor(style::kTextGrey);
  label->setFont(ui::TextMetrics::shared().font(style::kSubheadFontSize));
  label->setText(textOf(indexPath.section, "answer"));
  cell->contentView()->addSubview(label);
  return cell;
}

void ZQQFAViewController::willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) {
  if (ui::View* label = cell->contentView()->viewWithTag(kAnswerTagBase + indexPath.section)) {
    const QRectF b = cell->bounds();
    // A text 100 high has a row of 122, so its label is 114 high, with 4 free above and below it.
    label->setFrame(QRectF(10, 4, b.width() - 20, b.height() - 8));
  }
  cell->setBackgroundColor(style::kGroupedBackground);
  cell->contentView()->setBackgroundColor(style::kGroupedBackground);
}

}  // namespace zq
