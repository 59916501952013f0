#pragma once
// Page 0 of a book detail screen: the book's information and comments. For now it shows
// the book's name, author, announcer and description and switches between content,
// loading and failure; it tells its model every detail it is given.
#include "app/ui/ZQBaseVC.h"

#include <QVariant>
#include <functional>
#include <memory>

namespace zq::ui {
class Label;
class View;
}  // namespace zq::ui

namespace zq {

class ZQBookDetail;
class ZQBookInfoAndCommentVM;
class ZQErrorView;
class ZQLoadingWaitingView;

class ZQBookInfoAndCommentVC : public ZQBaseVC {
  Q_OBJECT
 public:
  explicit ZQBookInfoAndCommentVC(std::shared_ptr<ZQBookDetail> detail, QObject* parent = nullptr);
  ~ZQBookInfoAndCommentVC() override;

  ZQBookInfoAndCommentVM* ownVM() const { return m_vm.get(); }
  // 1 content, 2 loading, 3 failure; any other value changes nothing.
  void changeViewWithOption(int option);
  int viewOption() const { return m_option; }
  // Shows a loaded detail (the model takes it too).
  void refreshBookDetailAndOtherInfoData(const std::shared_ptr<ZQBookDetail>& detail);

  bool isFromComment() const { return m_isFromComment; }
  void setIsFromComment(bool on) { m_isFromComment = on; }
  void setCoverTapBlock(std::function<void()> block) { m_coverTapBlock = std::move(block); }
  ui::ViewController* fatherVC() const { return m_father; }
  void setFatherVC(ui::ViewController* father) { m_father = father; }
  void setTrackingParams(const QVariant& params);

  ui::Label* nameLabel() const { return m_name; }

  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;

 private:
  void fill();

  std::unique_ptr<ZQBookInfoAndCommentVM> m_vm;
  std::shared_ptr<ZQBookDetail> m_detail;
  int m_option = 1;
  bool m_isFromComment = false;
  std::function<void()> m_coverTapBlock;
  QPointer<ui::ViewController> m_father;
  ui::View* m_content = nullptr;
  ui::View* m_cover = nullptr;
  ui::Label* m_name = nullptr;
  ui::Label* m_author = nullptr;
  ui::Label* m_desc = nullptr;
  ZQLoadingWaitingView* m_loading = nullptr;
  ZQErrorView* m_error = nullptr;
};

}  // namespace zq
