#pragma once
// The profile editor "个人资料": the active user's avatar, nickname, e-mail, gender,
// birthday, area and signature. Avatar, nickname and birthday are edited here; the other
// rows open their own screens, which call updateShowUser and come back. A change reaches
// the active user and its stored row only after the service accepted it.
#include "account/ui/profile/ZQPersonalViewCell.h"
#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/controls/VPImageCropperViewController.h"
#include "widgets/ui/dialogs/ZQActionSheet.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

namespace zq {

namespace ui {
class DatePicker;
}
class ZQUser;

class ZQPersonalInfoVC : public ZQBaseVC,
                         public ui::TableViewDataSource,
                         public ui::TableViewDelegate,
                         public ZQPersonalViewCellDelegate,
                         public ZQTranslucenceViewDelegate,
                         public VPImageCropperDelegate {
  Q_OBJECT
 public:
  static constexpr int kAvatarTag = 103;
  static constexpr qint64 kAvatarRedrawDelayMs = 10000;

  explicit ZQPersonalInfoVC(QObject* parent = nullptr);
  ~ZQPersonalInfoVC() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  ui::TableView* tableView();
  const QStringList& itemTitles() const { return m_itemTitles; }
  const QStringList& infos() const { return m_infos; }
  // Created on first use and kept.
  ui::DatePicker* datePicker();
  std::shared_ptr<ZQUser> curUser() const { return m_curUser; }
  ZQActionSheet* actionSheet() const { return m_actionSheet; }
  // The tablet popover is not used: always null.
  ui::View* popover() const { return nullptr; }

  void updateShowUser();
  // The nearest editor on `nav`'s stack (the topmost one), or null.
  static ZQPersonalInfoVC* editorOnStack(ui::NavigationController* nav);
  static QString getAddressFromAreaId(const QString& areaId);
  static bool isValidNickName(const QString& text);
  static qsizetype unicodeLengthOfString(const QString& text);
  static bool isValidEmailAddress(const QString& text);
  // A profile value counts as not filled in when it is absent (or of the wrong type),
  // empty, "<null>" or "(null)".
  static bool isMissingValue(const QString& value);

  void setupPictureCell(ui::TableViewCell* cell, const ui::IndexPath& path, bool reload,
                        std::function<void()> completion);
  void choosePickPhotosMethod();

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_itemTitles.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  bool shouldHighlightRowAtIndexPath(ui::TableView*, const ui::IndexPath& path) override;
  void willDisplayCell(ui::TableView* table, ui::TableViewCell* cell, const ui::IndexPath& path) override;
  void didSelectRowAtIndexPath(ui::TableView* table, const ui::IndexPath& path) override;

  void personalViewCellDidBeginEdit(ZQPersonalViewCell* cell) override;
  void personalViewCellDidEndEdit(ZQPersonalViewCell* cell) override;
  void translucenceViewDidEndTouch(ZQTranslucenceView* view, ui::View* customView) override;
  void imageCropperDidFinished(VPImageCropperViewController* cropper, const ui::Image& edited) override;
  void imageCropperDidCancel(VPImageCropperViewController* cropper) override;

 private:
  void submitNickname(const QString& nickname);
  void submitBirthday(const QString& birthday);
  void uploadAvatar(const ui::Image& image);
  void setInsetTop(double top);

  ui::TableView* m_tableView = nullptr;
  QStringList m_itemTitles;
  QStringList m_infos;
  QPointer<ui::DatePicker> m_datePicker;
  std::shared_ptr<ZQUser> m_curUser;
  QPointer<ZQActionSheet> m_actionSheet;
};

}  // namespace zq
