#pragma once
// "设置": one fixed table of eleven rows in three groups (account, application, book
// request) with the log-out button under it. Account rows and the message settings ask for
// a login while nobody is logged in; the log-out button shows only while someone is. On
// loading for a logged-in user it refreshes that user's record from the server.
#include <QStringList>

#include "platform/ui/TableView.h"
#include "screen/ui/ZQBaseVC.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq::ui {
class Button;
}

namespace zq {

class ZQActionSheet;

class ZQSettingVC : public ZQBaseVC,
                    public ui::TableViewDataSource,
                    public ui::TableViewDelegate,
                    public ZQTranslucenceViewDelegate {
  Q_OBJECT
 public:
  enum Row { AccountTitle = 0, Profile, Social, Security, AppTitle, Play, Download, ClearCache, Message, AskTitle, Ask };

  explicit ZQSettingVC(QObject* parent = nullptr);
  ~ZQSettingVC() override;

  ui::TableView* tableView();
  const QStringList& itemTitles() const { return m_itemTitles; }
  bool isLogin() const { return m_isLogin; }
  ui::Button* stateButton() const { return m_stateButton; }
  ZQActionSheet* actionSheet() const { return m_actionSheet; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;

  void checkLoginState();
  // Refreshes the logged-in user's record; a reply after a change of user is dropped.
  void freshUserInfo();
  // Log-out: the session's anonymous user, the tip, then the notices; the screen stays.
  void didClickStateButton();

  int numberOfRowsInSection(ui::TableView*, int) override { return int(m_itemTitles.size()); }
  ui::TableViewCell* cellForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void willDisplayCell(ui::TableView*, ui::TableViewCell* cell, const ui::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  bool shouldHighlightRowAtIndexPath(ui::TableView*, const ui::IndexPath& indexPath) override;
  void translucenceViewDidEndTouch(ZQTranslucenceView* view, ui::View* customView) override;

 private:
  void registerNotification();
  void initNavigationBar();
  void showClearCacheSheet();

  ui::TableView* m_table = nullptr;
  QStringList m_itemTitles;
  bool m_isLogin = false;
  ZQActionSheet* m_actionSheet = nullptr;
  ui::Button* m_stateButton = nullptr;
};

}  // namespace zq
