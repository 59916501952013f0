#include "reader/reading/ZQRReadDataPrepareHandler.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include "API/ZQReplyValues.h"
#include "base/Stack.h"
#include "models/ZQEntityType.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/SerialQueue.h"
#include "platform/net/HttpClient.h"
#include "reader/framework/network/ZQRApiError.h"
#include "reader/framework/network/ZQRGatewayParallelApi.h"
#include "reader/payment/ZQRPaymentError.h"
#include "reader/reading/ZQRReadingConstants.h"
#include "reader/reading/ZQRSourcePathPriceCombineParser.h"
#include "reader/text/ZQRChapterStore.h"
#include "reader/text/ZQRChapterTextFetcher.h"
#include "reader/text/ZQRDownloadError.h"
#include "reader/text/ZQREncryptHelper.h"
#include "reader/text/ZQRPageCache.h"
#include "reader/text/ZQRReadStorageHelper.h"

namespace zq {

namespace {
std::mutex g_zqrAutoPurchaseMutex;
ZQRReadDataPrepareHandler::AutoPurchaseStep& zqrAutoPurchaseStep() {
  static ZQRReadDataPrepareHandler::AutoPurchaseStep step;
  return step;
}
}  // namespace

void ZQRReadDataPrepareHandler::setAutoPurchaseStep(AutoPurchaseStep step) {
  std::lock_guard lock(g_zqrAutoPurchaseMutex);
  zqrAutoPurchaseStep() = std::move(step);
}

bool ZQRReadDataPrepareHandler::requestSourcePathWithApi(const std::shared_ptr<ZQRRequest>& api,
                                                         const std::shared_ptr<ZQRParseProtocol>& parser) {
  m_error.reset();
  HttpRequest request = api->buildRequest();
  request.method = HttpMethod::Get;
  request.jsonMode = JsonMode::None;
  request.timeoutMs = ZQRChapterTextFetcher::kTimeoutMs;
  const SyncResult result = HttpClient::sendSync(request);
  if (result.error && result.error->kind != NetError::Kind::Status) {
    m_error = ZQRApiError::errorNetworkNotReachable();
    return false;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(result.response.body, &parseError);
  if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
    m_error = ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNoTextCode);
    return false;
  }
  if (parser->parseWithJSONObject(doc.object())) return true;
  if (parser->error()) {
    m_error = parser->error();
    return false;
  }
  const QJsonObject object = doc.object();
  const std::optional<qint64> status = replyInteger(object.value(QLatin1String("status")));
  if (!status || *status == 0) {
    m_error = ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNoTextCode);
  } else {
    m_error = ZQRDownloadError::downloadErrorWithCode(*status, replyText(object.value(QLatin1String("msg"))));
  }
  return false;
}

std::optional<ZQRSourcePath> ZQRReadDataPrepareHandler::sourcePathByParallelCall(std::shared_ptr<ZQRBookPrice>* price) {
  const ZQRChapter& c = m_job.chapter;
  auto pathApi = std::make_shared<ZQRResourcePathApi>(m_job.bookId, EntityTypeReaderBook, kZQRReaderSectionType,
                                                      QList<qint64>{c.serverSection, c.serverSection},
                                                      ZQREncryptHelper::securityVersion(), kZQRReadOperationType);
  auto priceApi = std::make_shared<ZQRBookPriceApi>(QList<qint64>{m_job.bookId}, QList<qint64>{c.serverSection});
  priceApi->type = kZQRChapterPriceType;
  auto gateway = ZQRGatewayParallelApi::initWithRequests({pathApi, priceApi});
  auto parser = std::make_shared<ZQRSourcePathPriceCombineParser>();
  if (!gateway->roughArgument()) {
    m_error = ZQRApiError::errorArgumentWrong();
    return std::nullopt;
  }
  if (!requestSourcePathWithApi(gateway, parser)) return std::nullopt;
  *price = parser->priceParser->priceAtIndex(0);
  const auto path = parser->sourcePathParser->sourcePathAtIndex(0);
  if (!path) m_error = ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNoTextCode);
  return path;
}

ZQRPrepareOutcome ZQRReadDataPrepareHandler::startPrepareData() {
  ZQRPrepareOutcome out;
  const ZQRChapter& c = m_job.chapter;
  out.chapterId = c.chapterId;
  std::optional<QString> body = ZQRReadStorageHelper::readChapterText(m_job.bookId, c.chapterId);
  if (!body) {
    std::optional<ZQRSourcePath> path;
    bool decided = false;
    if (m_job.autoBuy && m_job.userId != ZQRReadStorageHelper::kGuestUserId) {
      AutoPurchaseStep step;
      {
        std::lock_guard lock(g_zqrAutoPurchaseMutex);
        step = zqrAutoPurchaseStep();
      }
      if (step) {
        std::optional<ZQRError> error;
        path = step(m_job, &error);
        if (path || error) {
          decided = true;
          out.payError = error;
          m_error = error;
        }
      }
    }
    if (!decided) path = sourcePathByParallelCall(&out.price);
    if (!path) {
      out.error = m_error ? m_error : ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNoTextCode);
      return out;
    }
    if (path->url.isEmpty()) {
      if (path->type == 0) {
        ZQRError unpaid = ZQRPaymentError::dataErrorUnpaymentError();
        out.attach = path->attach;
        out.error = unpaid;
      } else {
        out.error = ZQRDownloadError::downloadErrorWithCode(ZQRDownloadError::kNoTextCode);
      }
      return out;
    }
    path->chapterId = c.chapterId;
    const ZQRChapterTextFetcher::Result fetched = ZQRChapterTextFetcher::fetchText(*path);
    if (!fetched.text) {
      out.error = fetched.error;
      return out;
    }
    body = fetched.text;
    // The text is kept only when it was stored whole.
    ZQRReadStorageHelper::saveChapterText(m_job.bookId, c.chapterId, *body);
  }
  out.text = ZQRStyledText::make(c.title, *body, m_job.titleStyle, m_job.bodyStyle);
  out.pages = ZQRPageCache::pagesOf(out.text, m_job.frameSize,
                                    ZQRReadStorageHelper::chapterPagesPath(m_job.bookId, c.chapterId));
  return out;
}

ZQRReadDataPrepareQueue::ZQRReadDataPrepareQueue()
    : m_queue(std::make_unique<SerialQueue>(QStringLiteral("ZQRReadDataPrepare"))),
      m_work([](const ZQRPrepareJob& job) { return ZQRReadDataPrepareHandler(job).startPrepareData(); }) {}

ZQRReadDataPrepareQueue::~ZQRReadDataPrepareQueue() {
  stopAll();
  // Drain turns still posted run now, while the stack and its lock still exist.
  m_queue.reset();
}

std::shared_ptr<ZQRReadDataPrepareQueue> ZQRReadDataPrepareQueue::shared() {
  // For the process's life: a queue cannot stop once the application object is gone, so
  // its work is stopped when the application is about to quit (a job laying out text
  // while the fonts go would crash).
  static const auto* queue = [] {
    auto* made = new std::shared_ptr<ZQRReadDataPrepareQueue>(std::make_shared<ZQRReadDataPrepareQueue>());
    if (auto* app = QCoreApplication::instance()) {
      std::weak_ptr<ZQRReadDataPrepareQueue> weak = *made;
      QObject::connect(app, &QCoreApplication::aboutToQuit, app, [weak] {
        if (const auto q = weak.lock()) q->stopAll();
      });
    }
    return made;
  }();
  return *queue;
}

void ZQRReadDataPrepareQueue::stopAll() {
  {
    std::lock_guard lock(m_mutex);
    for (const auto& e : m_stack) e->job.dropped->store(true);
  }
  waitIdle();
}

void ZQRReadDataPrepareQueue::submit(ZQRPrepareJob job, QPointer<QObject> receiver, Deliver deliver) {
  auto entry = std::make_shared<Entry>(Entry{std::move(job), std::move(receiver), std::move(deliver)});
  {
    std::lock_guard lock(m_mutex);
    Stack::push(m_stack, entry);
  }
  m_queue->async([this] { drain(); });
}

void ZQRReadDataPrepareQueue::drain() {
  for (;;) {
    std::shared_ptr<Entry> entry;
    Work work;
    {
      std::lock_guard lock(m_mutex);
      if (m_running) return;  // a nested turn of a job's wait: the running drain goes on
      auto top = Stack::pop(m_stack);
      if (!top) {
        m_idle.notify_all();
        return;
      }
      entry = *top;
      work = m_work;
      m_running = true;
    }
    std::optional<ZQRPrepareOutcome> outcome;
    if (!entry->job.dropped->load()) outcome = work(entry->job);
    {
      std::lock_guard lock(m_mutex);
      m_running = false;
    }
    if (!outcome || entry->job.dropped->load()) continue;
    auto dropped = entry->job.dropped;
    dispatchMain([receiver = entry->receiver, deliver = entry->deliver, outcome = std::move(*outcome), dropped] {
      if (receiver && !dropped->load() && deliver) deliver(outcome);
    });
  }
}

void ZQRReadDataPrepareQueue::waitIdle() {
  std::unique_lock lock(m_mutex);
  m_idle.wait(lock, [this] { return m_stack.isEmpty() && !m_running; });
}

}  // namespace zq
