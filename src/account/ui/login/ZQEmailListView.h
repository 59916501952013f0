#pragma once
// The drop-down list under an account or e-mail field that completes the typed address
// with the domains of common public mail services. It takes over the field's editing
// messages: a tap on a suggestion or the Return key fills the field, and screens hear of
// Return through the list's delegate.
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

#include <QPointer>
#include <QStringList>

namespace zq {

class ZQEmailListView;

class ZQEmailListViewDelegate {
 public:
  virtual ~ZQEmailListViewDelegate() = default;
  virtual void ZQEmailListViewShouldReturn(ZQEmailListView*) {}
};

class ZQEmailListView : public ui::View,
                        public ui::TableViewDataSource,
                        public ui::TableViewDelegate,
                        public ui::TextFieldDelegate {
 public:
  static constexpr double kRowHeight = 45;
  // The mail domains offered, in display order.
  static const QStringList& mailDomains();

  // Hangs under `frame` (the row holding `field`, in the coordinates of the view that will
  // hold the list), hidden until the field's text calls for suggestions.
  ZQEmailListView(const QRectF& frame, ui::TextField* field, QObject* parent = nullptr);

  double maxH() const { return m_maxH; }
  ZQEmailListViewDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQEmailListViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  ui::TableView* mailListTableView() const { return m_table; }
  ui::TextField* inputTextField() const { return m_field; }
  const QStringList& mailList() const { return m_mailList; }

  // Recomputes the suggestions from the field's text and shows or hides the list.
  void handleMatchText();
  // Fits the height to the suggestions, at most maxH.
  void adjustTableHeight();

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_mailList.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath&) override { return kRowHeight; }
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  void scrollViewWillBeginDragging(ui::ScrollView*) override;
  bool textFieldShouldReturn(ui::TextField* field) override;

 private:
  double m_maxH = 0;
  ui::TableView* m_table = nullptr;
  QPointer<ui::TextField> m_field;
  QStringList m_mailList;
  ui::WeakDelegate<ZQEmailListViewDelegate> m_delegate;
};

}  // namespace zq
