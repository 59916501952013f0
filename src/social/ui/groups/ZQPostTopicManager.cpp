/*
 * Publishes a picture post to a group and announces how it ended. The work is a chain: an upload
 * token, the upload of the file, which yields a file id, then the post that carries that id. A
 * failure at any of these stages goes to one handler, which stores the post locally and announces
 * it as failed; success removes the file and its stored row, announces the post and may share it.
 * The file path identifies the post throughout, in the set of running publishes, in the row and in
 * the clean-up.
 */
#include "social/ui/groups/ZQPostTopicManager.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QVariantMap>
#include <memory>

#include "API/ZQAddGroupAudioApi.h"
#include "API/ZQError.h"
#include "API/ZQGetUploadTokenApi.h"
#include "API/ZQHTTPClient.h"
#include "API/ZQHTTPParam.h"
#include "account/ZQUserManager.h"
#include "data/ZQDBManager.h"
#include "models/ReplyReading.h"
#include "models/ZQLGDynamicFrame.h"
#include "models/ZQListenerGroupDynamic.h"
#include "models/ZQUser.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "social/ui/share/ZQLGShareManager.h"
#include "widgets/ui/dialogs/ZQTranslucenceView.h"

namespace zq {

namespace {
// The picture post's token type and the add-post type of a text or picture post.
constexpr qint64 kPostTopicUploadTokenType = 4;
constexpr qint64 kPostTopicAddType = 3;

// Gives the failure handler the request's own error when it has one, otherwise one built from the
// request.
ZQErrorPtr postTopicErrorOf(const ZQRequest& request) {
  return request.error() ? request.error() : ZQError::errorWithRequest(request);
}
}  // namespace

ZQPostTopicManager& ZQPostTopicManager::shareManager() {
  // Never deleted, so blocks that run late can still reach it. The language makes the first call
  // create it just once, even if several threads arrive together.
  static ZQPostTopicManager* manager = new ZQPostTopicManager;  // for the whole run
  return *manager;
}

void ZQPostTopicManager::postRecordingWithContent(const QString& content, qint64 groupId, const QString& filePath,
                                                  qint64 shareIndex, bool republish) {
  const QString desc = content.isEmpty() ? QString(QLatin1String("")) : content;
  const auto run = [desc, groupId, filePath, shareIndex, republish] {
    ZQPostTopicManager::shareManager().publish(desc, groupId, filePath, shareIndex, republish);
  };
  // publish changes m_inFlight without a lock, so it has to run on the main thread. A caller
  // already there runs it at once; from another thread it is passed over.
  if (isMainThread()) {
    run();
  } else {
    dispatchMain(run);
  }
}

void ZQPostTopicManager::publish(const QString& content, qint64 groupId, const QString& filePath, qint64 shareIndex,
                                 bool republish) {
  // A second publish of the same file while the first is running is dropped without a tip or a
  // notice; the first one's notice covers it.
  if (m_inFlight.contains(filePath)) return;
  if (filePath.isEmpty() || !QFileInfo(filePath).isFile()) {
    // Nothing to upload: nothing is sent and a stored copy is left as it is.
    dispatchMain([content, filePath, groupId, republish] {
      ZQTranslucenceView::showTipsWithTitle(QStringLiteral("读取图片失败"));
      ZQPostTopicManager::shareManager().postPubilshImageTopicNoticeWithContent(content, filePath, groupId, false,
                                                                                 republish);
    });
    return;
  }
  // From here on each ending has to take the path out again, as the success and failure blocks do.
  // A path left behind would make every later attempt with that file return at the check above.
  m_inFlight.insert(filePath);
  dispatchMain([] { ZQTranslucenceView::showManualCloseTipsWithTitle(QStringLiteral("正在发布，请稍后"), QString()); });

  // Shared by the token, upload and post stages. It captures by value, since publish has returned
  // by the time a reply comes.
  const auto failed = [content, groupId, filePath, republish](const ZQErrorPtr& error) {
    // The row exists before the group screen hears of the failure.
    ZQPostTopicManager& manager = ZQPostTopicManager::shareManager();
    manager.saveImageTopicToLocalWithGroupID(groupId, content, filePath);
    const QString message = error ? error->errorMessage() : QString();
    dispatchMain([content, groupId, filePath, republish, message] {
      ZQTranslucenceView::showTipsWithTitle(message);
      ZQPostTopicManager& m = ZQPostTopicManager::shareManager();
      // Released before the notice goes out, so an observer that republishes at once is not turned
      // away by the in-flight check.
      m.m_inFlight.remove(filePath);
      m.postPubilshImageTopicNoticeWithContent(content, filePath, groupId, false, republish);
    });
  };
  // The upload's success block: it receives the file id and sends the post that refers to it.
  const auto addPost = [content, groupId, filePath, shareIndex, republish, failed](qint64 fileId) {
    const QVariantMap params{{QStringLiteral("desc"), content},
                             {QStringLiteral("groupId"), groupId},
                             {QStringLiteral("fileId"), fileId},
                             {QStringLiteral("type"), kPostTopicAddType}};
    auto api = std::make_shared<ZQAddGroupAudioApi>(params);
    api->startWithProcessedCompletionBlockWithSuccess(
        [content, groupId, filePath, shareIndex, republish](ZQRequest& request) {
          const auto json = request.responseJSONObject();
          // A reply that is not a JSON object still counts as published. It becomes an empty
          // object, which carries no content id to share.
          const QJsonObject reply = json && json->isObject() ? json->toObject() : QJsonObject();
          dispatchMain([content, groupId, filePath, shareIndex, republish, reply] {
            ZQTranslucenceView::showTipsWithTitle(QStringLiteral("发布成功"), QString(), 2);
            // The local copy goes only once the server has accepted the post. File and row are
            // removed together, because publish refuses a missing file and a row left alone could
            // not be republished.
            QFile::remove(filePath);
            ZQDBManager::shareDBManager().deleteImageTopicWithFilePath(filePath);
            ZQPostTopicManager& m = ZQPostTopicManager::shareManager();
            m.m_inFlight.remove(filePath);
            m.postPubilshImageTopicNoticeWithContent(content, filePath, groupId, true, republish);
            // Comes last, as sharing is an extra: the post is already announced, whether or not
            // the share goes ahead.
            m.shareToThirdPartyWithObj(reply, shareIndex);
          });
        },
        [failed](ZQRequest& request) { failed(postTopicErrorOf(request)); });
  };
  // The token is asked for by the bare file name, so "/docs/a.jpg" sends "a.jpg"; the upload below
  // uses the full path.
  auto token = std::make_shared<ZQGetUploadTokenApi>(
      ZQHTTPParam::buildGetUploadTokenParamDicWithType(kPostTopicUploadTokenType, QFileInfo(filePath).fileName()));
  token->startWithProcessedCompletionBlockWithSuccess(
      [filePath, failed, addPost](ZQRequest& request) {
        const QString uploadToken = static_cast<ZQGetUploadTokenApi&>(request).uploadToken;
        // The two handlers continue the chain: addPost takes the file id on success, failed takes
        // the error.
        ZQHTTPClient::uploadAudioWithparams(
            {{QStringLiteral("token"), uploadToken}, {QStringLiteral("filePath"), filePath}}, addPost, failed);
      },
      [failed](ZQRequest& request) { failed(postTopicErrorOf(request)); });
}

// Keeps the text and the picture's path, with the group id passed beside them. The author and time
// are not set here; the notice gets them from localPostOfActiveUser.
void ZQPostTopicManager::saveImageTopicToLocalWithGroupID(qint64 groupId, const QString& content,
                                                          const QString& filePath) {
  ZQListenerGroupDynamic post;
  post.dynamicDesc = content;
  post.imageFilePath = filePath;
  post.checkLink();
  ZQDBManager::shareDBManager().saveImageTopic(post, groupId);
}

// Builds the post from local data, so a list can show it without fetching it from the server.
// Success and failure differ in the notification's name and in showRepublish, while the payload
// has the same keys.
void ZQPostTopicManager::postPubilshImageTopicNoticeWithContent(const QString& content, const QString& filePath,
                                                                qint64, bool resutl, bool republish) {
  auto dynamic = localPostOfActiveUser(ZQListenerGroupDynamic::kSourceTopic, content);
  dynamic->imageFilePath = filePath;
  dynamic->entity = nullptr;
  dynamic->checkLink();
  dynamic->prepareTexts();
  dynamic->showRepublish = !resutl;
  auto frame = std::make_shared<ZQLGDynamicFrame>();
  // Handed over last, when the texts are prepared and the republish flag is set, so the frame
  // works from a finished post.
  frame->setDynamic(dynamic);
  NotificationCenter::defaultCenter().post(
      QString::fromLatin1(resutl ? kPostImageTopicSuccessNotification : kPostImageTopicFailedNotification), nullptr,
      QVariantMap{{QStringLiteral("imageTopicFrame"), QVariant::fromValue(frame)},
                  {QStringLiteral("republish"), republish}});
}

std::shared_ptr<ZQListenerGroupDynamic> ZQPostTopicManager::localPostOfActiveUser(quint64 contentSource,
                                                                                 const QString& desc) {
  auto dynamic = std::make_shared<ZQListenerGroupDynamic>();
  // With no active user the author fields keep their defaults and the post is still built.
  if (const auto user = ZQUserManager::shareUserManager().activeUser()) {
    dynamic->userId = user->userId;
    dynamic->userNick = user->nickname;
    dynamic->userCover = user->cover;
  }
  dynamic->userRoleType = 0;
  // Milliseconds since the epoch; a double holds whole numbers of this size exactly.
  dynamic->createTime = double(Clock::current()->now().toMSecsSinceEpoch());
  dynamic->contentType = ZQListenerGroupDynamic::kContentNormal;
  dynamic->contentSource = contentSource;
  dynamic->dynamicDesc = desc;
  return dynamic;
}

qint64 ZQPostTopicManager::contentIdOfReply(const QJsonObject& reply) {
  const qint64 id = read::int64(reply, QLatin1String("contentId"));
  // An id of 42 is returned as it is and -1 becomes 0, so callers have a single value for "no
  // usable id".
  return id > 0 ? id : 0;
}

void ZQPostTopicManager::shareToThirdPartyWithObj(const QJsonObject& reply, qint64 shareFlag) {
  // A flag of 0 asks for no sharing; any other value is passed on unchanged to the share manager.
  if (shareFlag == 0) return;
  const qint64 contentId = contentIdOfReply(reply);
  if (contentId <= 0) return;
  ZQLGShareManager::shareManager().shareGroupTopicToThirdPartyWithContentId(contentId, shareFlag);
}

}  // namespace zq
