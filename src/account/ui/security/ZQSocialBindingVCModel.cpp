#include "account/ui/security/ZQSocialBindingVCModel.h"

#include "API/ZQUserExtralInfoApi.h"
#include "account/ZQUserManager.h"
#include "models/ZQUser.h"
#include "models/ZQUserExtralInfo.h"

#include <QPointer>

namespace zq {

namespace {
struct Platform {
  const char* title;
  const char* image;
  quint64 itemType;
  qint64 stateType;
};
const Platform kPlatforms[] = {
    {"微信", "weixin_binding", 0, 128},
    {"QQ", "qq_binding", 1, 32},
    {"新浪微博", "weibo_binding", 2, 16},
};
}  // namespace

ZQSocialBindingVCModel::ZQSocialBindingVCModel(QObject* parent) : ZQBaseVCModel(parent) { freshSocialData(); }

void ZQSocialBindingVCModel::freshSocialData() {
  const auto user = ZQUserManager::shareUserManager().activeUser();
  m_socialSource.clear();
  for (const Platform& p : kPlatforms) {
    auto row = std::make_shared<ZQSocial>();
    row->title = QString::fromUtf8(p.title);
    row->socialImage = QString::fromLatin1(p.image);
    row->itemType = p.itemType;
    row->stateType = p.stateType;
    row->isBinding = user && user->isTrueOfUserStateType(p.stateType);
    if (row->isBinding)
      m_haveBindPlatforms = true;
    else
      row->nickName = QStringLiteral("未绑定");
    m_socialSource.append(row);
  }
}

void ZQSocialBindingVCModel::loadDataWithSuccessBlock(Loaded success, LoadFailed failure) {
  auto api = std::make_shared<ZQUserExtralInfoApi>();
  api->type = 1;
  QPointer<ZQSocialBindingVCModel> self(this);
  api->startWithProcessedCompletionBlockWithSuccess(
      [self, success](ZQRequest& done) {
        if (!self) return;
        const auto& request = static_cast<ZQUserExtralInfoApi&>(done);
        if (request.extralInfo) self->parseBingName(request.extralInfo->platforms);
        if (success) success(self);
      },
      [self, failure](ZQRequest& done) {
        if (self && failure) failure(done.error(), self);
      });
}

void ZQSocialBindingVCModel::parseBingName(const QList<std::shared_ptr<ZQUserThirdPlatform>>& platforms) {
  for (const auto& platform : platforms) {
    if (!platform) continue;
    const qsizetype index = platform->type == 1 ? 1 : platform->type == 2 ? 2 : 0;
    updateNickName(platform->nickName, index);
  }
}

void ZQSocialBindingVCModel::updateNickName(const QString& nickName, qsizetype index) {
  if (index < 0 || index >= m_socialSource.size()) return;
  m_socialSource[index]->nickName = nickName;
}

}  // namespace zq
