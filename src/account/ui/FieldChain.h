#pragma once
// What the account forms share about their text-field rows (ZQTextFieldCell in a table):
// finding a row's field, Return on a "Next" field moving on to the following row's field,
// and ending all editing at once (a tap beside the form, a submit) so that every field
// that was being edited reports its end before the form reads or checks anything.
#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

class QObject;

#include "platform/ui/IndexPath.h"

namespace zq {

namespace ui {
class TableView;
class TableViewDataSource;
class TableViewDelegate;
class TextField;
class View;
}  // namespace ui
class ZQTextFieldCell;
class ZQLoginButtonsView;
class ZQLoginButtonsViewDelegate;

namespace fieldchain {

// A form's table at `frame`: plain, clear, without separators or a scroll indicator. A
// `fixed` form neither scrolls nor clips what its rows show past its edges.
ui::TableView* makeFormTable(const QRectF& frame, bool fixed);

// Makes `table` a form: rows of ZQTextFieldCell as wide as the table under `cellId`,
// answered by `screen` (its data source, delegate and the footer's delegate), and a footer
// of one submit button titled `button`, `buttonsTop` below the last row. Returns the footer.
ZQLoginButtonsView* setUpForm(ui::TableView* table, const QString& cellId, ui::TableViewDataSource* dataSource,
                              ui::TableViewDelegate* delegate, ZQLoginButtonsViewDelegate* footerDelegate,
                              QObject* owner, double footerHeight, const QString& button, double buttonsTop,
                              const QColor& background);
template <class Screen>
ZQLoginButtonsView* setUpForm(ui::TableView* table, const QString& cellId, Screen* screen, double footerHeight,
                              const QString& button, double buttonsTop, const QColor& background) {
  return setUpForm(table, cellId, screen, screen, screen, screen, footerHeight, button, buttonsTop, background);
}

// The field of the ZQTextFieldCell shown at `path`; null when the row is not on screen or
// is another kind of row.
ui::TextField* fieldAt(ui::TableView* table, const ui::IndexPath& path);
inline ui::TextField* fieldAtRow(ui::TableView* table, int row) { return fieldAt(table, ui::IndexPath{0, row}); }

// Return pressed in `cell`: when its field's return key is "Next", the field of the next
// row of the same section takes the keyboard.
void focusNext(ui::TableView* table, ZQTextFieldCell* cell);

// Every row field of every section on screen gives up the keyboard; `list` (an e-mail
// suggestion list), when given, is hidden.
void resignAll(ui::TableView* table, ui::View* list = nullptr);

// The texts of rows 0 … rows − 1 of section 0 ("" for a missing row), after every field
// gave up the keyboard.
QStringList takeTexts(ui::TableView* table, int rows);

}  // namespace fieldchain
}  // namespace zq
