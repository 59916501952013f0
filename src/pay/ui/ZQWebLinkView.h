#pragma once
// One icon over one title, reporting a tap to its delegate. The model is read once, when
// the view is built. The icon keeps the width of the view and the height its image had;
// the title sits `contentSpace` below it, centred, so the owner sizes the view to hold
// both.
#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/WeakDelegate.h"

namespace zq::ui {
class ImageView;
class Label;
}  // namespace zq::ui

namespace zq {

class ZQWebLinkView;
class ZQWebLinkViewModel;

class ZQWebLinkViewDelegate {
 public:
  virtual ~ZQWebLinkViewDelegate() = default;
  virtual void didTouchWebLinkView(ZQWebLinkView* /*view*/, const std::shared_ptr<ZQWebLinkViewModel>& /*viewModle*/) {}
};

class ZQWebLinkView : public ui::View {
 public:
  explicit ZQWebLinkView(std::shared_ptr<ZQWebLinkViewModel> model, QObject* parent = nullptr);

  ui::ImageView* backImageView() const { return m_backImageView; }
  ui::Label* titleLab() const { return m_titleLab; }
  const std::shared_ptr<ZQWebLinkViewModel>& viewModel() const { return m_viewModel; }
  ZQWebLinkViewDelegate* delegate() const { return m_delegate.get(); }
  // Held weakly: with an owner it reads as null once the owner is gone.
  void setDelegate(ZQWebLinkViewDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQWebLinkViewModel> m_viewModel;
  ui::ImageView* m_backImageView = nullptr;
  ui::Label* m_titleLab = nullptr;
  double m_imageHeight = 0;
  ui::WeakDelegate<ZQWebLinkViewDelegate> m_delegate;
};

}  // namespace zq
