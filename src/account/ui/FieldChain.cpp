#include "account/ui/FieldChain.h"

#include "account/ui/login/ZQLoginButtonsView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "widgets/ui/ZQAppStyle.h"
#include "widgets/ui/rows/ZQTextFieldCell.h"

namespace zq::fieldchain {

ui::TableView* makeFormTable(const QRectF& frame, bool fixed) {
  auto* table = new ui::TableView(ui::TableView::Style::Plain);
  table->setFrame(frame);
  table->setSeparatorStyle(ui::TableView::SeparatorStyle::None);
  table->setBackgroundColor(style::kClear);
  table->setShowsVerticalScrollIndicator(false);
  if (fixed) {
    table->setScrollEnabled(false);
    table->setClipsToBounds(false);
  }
  return table;
}

ZQLoginButtonsView* setUpForm(ui::TableView* table, const QString& cellId, ui::TableViewDataSource* dataSource,
                              ui::TableViewDelegate* delegate, ZQLoginButtonsViewDelegate* footerDelegate,
                              QObject* owner, double footerHeight, const QString& button, double buttonsTop,
                              const QColor& background) {
  const double width = table->frame().width();
  table->registerCellClass(cellId, [width](const QString& id) {
    return new ZQTextFieldCell(ui::TableViewCell::Style::Default, id, width);
  });
  table->setDataSource(dataSource, owner);
  table->setDelegate(delegate, owner);
  auto* footer = new ZQLoginButtonsView(QRectF(0, 0, width, footerHeight), {button}, {QStringLiteral("ensure_button")},
                                        {QStringLiteral("ensure_click_button")}, buttonsTop, 0, 0);
  footer->setBackgroundColor(background);
  footer->setDelegate(footerDelegate, owner);
  table->setTableFooterView(footer);
  return footer;
}

ui::TextField* fieldAt(ui::TableView* table, const ui::IndexPath& path) {
  if (!table) return nullptr;
  auto* cell = dynamic_cast<ZQTextFieldCell*>(table->cellForRowAtIndexPath(path));
  return cell ? cell->cellTextField() : nullptr;
}

void focusNext(ui::TableView* table, ZQTextFieldCell* cell) {
  if (!table || !cell || cell->cellTextField()->returnKeyType() != ui::TextField::ReturnKey::Next) return;
  const ui::IndexPath path = table->indexPathForCell(cell);
  if (path.row < 0) return;
  if (ui::TextField* next = fieldAt(table, ui::IndexPath{path.section, path.row + 1})) next->becomeFirstResponder();
}

void resignAll(ui::TableView* table, ui::View* list) {
  if (table) {
    const int sections = table->numberOfSections();
    for (int section = 0; section < sections; ++section) {
      const int rows = table->numberOfRowsInSection(section);
      for (int row = 0; row < rows; ++row)
        if (ui::TextField* field = fieldAt(table, ui::IndexPath{section, row})) field->resignFirstResponder();
    }
  }
  if (list) list->setHidden(true);
}

QStringList takeTexts(ui::TableView* table, int rows) {
  resignAll(table);
  QStringList texts;
  for (int row = 0; row < rows; ++row) {
    ui::TextField* field = fieldAtRow(table, row);
    texts.append(field ? field->text() : QString());
  }
  return texts;
}

}  // namespace zq::fieldchain
