#pragma once
// The rows of the social binding screen: WeChat, QQ and Weibo, in that order, each bound
// or not as the active user's state says, with the platform nicknames that the extra user
// information names.
#include "models/ZQBaseModel.h"
#include "screen/ui/ZQBaseVCModel.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace zq {

class ZQError;
class ZQUserThirdPlatform;

// One row.
class ZQSocial : public ZQBaseModel {
 public:
  QString title;
  QString nickName;  // "未绑定" for an unbound platform
  bool isBinding = false;
  QString socialImage;
  quint64 itemType = 0;  // 0 WeChat, 1 QQ, 2 Weibo
  qint64 stateType = 0;  // the platform's bit in the user's state
};

class ZQSocialBindingVCModel : public ZQBaseVCModel {
 public:
  using Loaded = std::function<void(ZQSocialBindingVCModel* model)>;
  using LoadFailed = std::function<void(const std::shared_ptr<const ZQError>& error, ZQSocialBindingVCModel* model)>;

  explicit ZQSocialBindingVCModel(QObject* parent = nullptr);

  const QList<std::shared_ptr<ZQSocial>>& socialSource() const { return m_socialSource; }
  // Set by any rebuild that finds a bound row; never cleared.
  bool haveBindPlatforms() const { return m_haveBindPlatforms; }

  // Rebuilds the three rows from the active user.
  void freshSocialData();
  // Fetches the extra user information of kind 1 and names the rows' nicknames.
  void loadDataWithSuccessBlock(Loaded success, LoadFailed failure);
  void parseBingName(const QList<std::shared_ptr<ZQUserThirdPlatform>>& platforms);
  // Does nothing for an index outside the rows.
  void updateNickName(const QString& nickName, qsizetype index);

 private:
  QList<std::shared_ptr<ZQSocial>> m_socialSource;
  bool m_haveBindPlatforms = false;
};

}  // namespace zq
