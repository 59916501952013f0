#pragma once
// One page of a segment-bar paging screen: its title in the bar, an optional icon for the
// page picker, the page screen that shows it, and appear/disappear notices passed on to
// the page screen currently bound to it.
#include "platform/ui/Image.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

namespace zq {

class ZQSegBarBaseChildVM;
class ZQSegBarBaseChildVC;

// What a page screen hears from the page view model bound to it. Both calls are optional:
// the defaults do nothing, and a screen overrides the ones it needs.
class ZQSegBarBaseChildVMDelegate {
 public:
  virtual ~ZQSegBarBaseChildVMDelegate() = default;
  // Whether the screen implements the call (the view model asks before calling).
  virtual bool respondsToDidAppearChildVM() const { return false; }
  virtual bool respondsToDidDisappearChildVM() const { return false; }
  virtual void didAppearChildVM(ZQSegBarBaseChildVM* viewModel) { Q_UNUSED(viewModel); }
  virtual void didDisappearChildVM(ZQSegBarBaseChildVM* viewModel) { Q_UNUSED(viewModel); }
};

// A page-screen class: its class name (what the usage tracking looks up) and a factory
// that makes a new screen of it.
struct ZQSegBarPageScreenClass {
  QString className;
  std::function<ZQSegBarBaseChildVC*()> create;
  bool operator==(const ZQSegBarPageScreenClass& other) const { return className == other.className; }
};

class ZQSegBarBaseChildVM : public ZQBaseVCModel {
  Q_OBJECT
 public:
  explicit ZQSegBarBaseChildVM(QObject* parent = nullptr) : ZQBaseVCModel(parent) {}

  virtual QString segmentName() const { return m_segmentName; }
  virtual void setSegmentName(const QString& name) { m_segmentName = name; }
  virtual ui::Image selectButtonIcon() const { return m_icon; }
  virtual void setSelectButtonIcon(const ui::Image& icon) { m_icon = icon; }
  virtual bool isActive() const { return m_active; }
  virtual void setActive(bool active) { m_active = active; }
  ZQSegBarBaseChildVMDelegate* delegate() const;
  // The delegate is held weakly through the screen that implements it.
  void setDelegate(ZQSegBarBaseChildVC* screen);

  // The page screen that shows this page; the base page screen by default.
  virtual ZQSegBarPageScreenClass viewControllerClass() const;
  static ZQSegBarPageScreenClass baseViewControllerClass();

  // The class name of this view model, as the usage tracking knows the page kinds.
  virtual QString viewModelClassName() const { return QStringLiteral("ZQSegBarBaseChildVM"); }
  // The id of the category this page shows, for the usage tracking; `hasCategory` false
  // when the page's category is not a plain category.
  virtual QVariant trackCategoryId() const { return {}; }
  virtual bool trackHasCategory() const { return true; }

  virtual void childVMDidAppear();
  virtual void childVMDidDisappear();

 private:
  QString m_segmentName;
  ui::Image m_icon;
  bool m_active = false;
  QPointer<ZQSegBarBaseChildVC> m_delegate;
};

}  // namespace zq
