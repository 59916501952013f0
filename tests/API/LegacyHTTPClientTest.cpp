// The legacy client: its default headers, multipart uploads to the cloud file store (a
// stand-in store on 127.0.0.1) and their outcomes, and the class-level cancel.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QFile>
#include <mutex>
#include <thread>

#include "API/ZQClientInfo.h"
#include "API/ZQHTTPClient.h"
#include "API/ZQHTTPConfig.h"
#include "API/ZQHTTPParam.h"
#include "ApiTestSupport.h"
#include "platform/foundation/Config.h"
#include "platform/net/HttpClient.h"
#include "support/TestSupport.h"

namespace zq::test {
namespace {

struct Part {
  std::string name;
  std::string filename;
  std::string contentType;
  std::string content;
};

// The cloud file store: records the parts of each upload in order and answers `reply`.
class FakeStore {
 public:
  FakeStore() {
    m_server.set_keep_alive_max_count(1);
    // Cancelled requests leave connections that never send; stop() waits this long for them.
    m_server.set_keep_alive_timeout(1);
    m_server.Post("/store",
                  [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
                    std::vector<Part> parts;
                    reader(
                        [&](const httplib::MultipartFormData& file) {
                          parts.push_back({file.name, file.filename, file.content_type, {}});
                          return true;
                        },
                        [&](const char* data, size_t length) {
                          parts.back().content.append(data, length);
                          return true;
                        });
                    std::lock_guard lock(m_mutex);
                    m_parts = std::move(parts);
                    m_headers = req.headers;
                    res.status = m_status;
                    res.set_content(m_reply, "application/json");
                  });
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // A stop() that came before the loop runs would be missed, and the join would wait forever.
    while (!m_server.is_running()) std::this_thread::yield();
  }
  ~FakeStore() {
    m_server.stop();
    m_thread.join();
  }
  QString address() const { return QStringLiteral("http://127.0.0.1:%1/store").arg(m_port); }
  void answer(std::string reply, int status = 200) {
    std::lock_guard lock(m_mutex);
    m_reply = std::move(reply);
    m_status = status;
  }
  std::vector<Part> parts() const {
    std::lock_guard lock(m_mutex);
    return m_parts;
  }
  std::string header(const char* name) const {
    std::lock_guard lock(m_mutex);
    auto it = m_headers.find(name);
    return it == m_headers.end() ? std::string() : it->second;
  }

 private:
  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  mutable std::mutex m_mutex;
  std::vector<Part> m_parts;
  httplib::Headers m_headers;
  std::string m_reply = R"({"hash":"Fh8x","key":"covers/demo.jpg"})";
  int m_status = 200;
};

struct UploadOutcome {
  bool done = false;
  bool succeeded = false;
  QString hash;
  QString key;
  qint64 fileId = -1;
  ZQErrorPtr error;
};

class LegacyHTTPClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::set(QStringLiteral("api.refererDomain"), QStringLiteral("demo.example"));
    setupDefaultHTTPConfig();
    Config::set(QStringLiteral("upload.storeAddress"), store.address());
    imagePath = testRoot() + "/cover.jpg";
    QFile file(imagePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("\xFF\xD8\xFF\xE0 jpeg bytes", 16));
  }

  UploadOutcome uploadImage(const QVariantMap& params) {
    auto outcome = std::make_shared<UploadOutcome>();
    ZQHTTPClient::uploadImageWithParamters(
        params,
        [outcome](const QString& hash, const QString& key) {
          outcome->done = outcome->succeeded = true;
          outcome->hash = hash;
          outcome->key = key;
        },
        [outcome](const ZQErrorPtr& error) {
          outcome->done = true;
          outcome->error = error;
        });
    EXPECT_TRUE(spinUntil([&] { return outcome->done; }, 10000));
    return *outcome;
  }

  UploadOutcome uploadAudio(const QVariantMap& params) {
    auto outcome = std::make_shared<UploadOutcome>();
    ZQHTTPClient::uploadAudioWithparams(
        params,
        [outcome](qint64 fileId) {
          outcome->done = outcome->succeeded = true;
          outcome->fileId = fileId;
        },
        [outcome](const ZQErrorPtr& error) {
          outcome->done = true;
          outcome->error = error;
        });
    EXPECT_TRUE(spinUntil([&] { return outcome->done; }, 10000));
    return *outcome;
  }

  FakeStore store;
  QString imagePath;
};

TEST_F(LegacyHTTPClientTest, ImageUploadSendsTextPartsThenTheFileWithTheDefaultHeaders) {
  const UploadOutcome outcome =
      uploadImage(ZQHTTPParam::buildUploadToQiniuParamDicWithToken("tok-up", "covers/demo.jpg", imagePath));
  ASSERT_TRUE(outcome.succeeded);
  EXPECT_EQ(outcome.hash, "Fh8x");
  EXPECT_EQ(outcome.key, "covers/demo.jpg");

  const std::vector<Part> parts = store.parts();
  ASSERT_EQ(parts.size(), 4u);
  std::set<std::string> texts;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(parts[i].filename.empty()) << parts[i].name;
    texts.insert(parts[i].name);
  }
  EXPECT_EQ(texts, (std::set<std::string>{"token", "key", "filePath"}));
  EXPECT_EQ(parts[3].name, "file");
  EXPECT_EQ(parts[3].filename, "cover.jpg");
  EXPECT_EQ(parts[3].contentType, "image/jpeg");
  EXPECT_EQ(parts[3].content, std::string("\xFF\xD8\xFF\xE0 jpeg bytes", 16));
  for (const Part& part : parts) {
    if (part.name == "token") {
      EXPECT_EQ(part.content, "tok-up");
    }
  }
  EXPECT_EQ(store.header("Referer"), "demo.example");
  EXPECT_EQ(store.header("ClientVersion"), getZZClientVersion().toStdString());
  EXPECT_EQ(store.header("User-Agent"), getZZClientInfo().toStdString());
}

TEST_F(LegacyHTTPClientTest, AnUploadReportsItsProgressBeforeItsOutcome) {
  const QString bigPath = testRoot() + "/recording.mp3";
  QFile file(bigPath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(2 * 1024 * 1024, 'a'));
  file.close();
  store.answer(R"({"fileId":1,"data":{"fileId":77}})");
  std::vector<std::pair<qint64, qint64>> steps;
  bool done = false;
  bool progressAfterDone = false;
  qint64 fileId = 0;
  ZQHTTPClient::uploadAudioWithparams(
      QVariantMap{{"token", "t"}, {"filePath", bigPath}},
      [&](qint64 id) {
        fileId = id;
        done = true;
      },
      [&](const ZQErrorPtr&) { done = true; },
      [&](qint64 sent, qint64 total) {
        progressAfterDone = progressAfterDone || done;
        steps.emplace_back(sent, total);
      });
  ASSERT_TRUE(spinUntil([&] { return done; }, 10000));
  EXPECT_EQ(fileId, 77);
  ASSERT_FALSE(steps.empty());
  EXPECT_FALSE(progressAfterDone);
  const qint64 total = steps.front().second;
  EXPECT_GT(total, 2 * 1024 * 1024);  // the file and the text parts
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].second, total);
    if (i > 0) {
      EXPECT_GE(steps[i].first, steps[i - 1].first);
    }
  }
  EXPECT_EQ(steps.back().first, total);
  EXPECT_EQ(store.parts().back().content.size(), size_t(2 * 1024 * 1024));

  // An upload that cannot be built reports no progress, only its failure.
  steps.clear();
  done = false;
  ZQHTTPClient::uploadAudioWithparams(
      QVariantMap{{"token", "t"}, {"filePath", QString(testRoot() + "/missing.mp3")}}, nullptr,
      [&](const ZQErrorPtr&) { done = true; }, [&](qint64 sent, qint64 total) { steps.emplace_back(sent, total); });
  ASSERT_TRUE(spinUntil([&] { return done; }, 10000));
  EXPECT_TRUE(steps.empty());
}

TEST_F(LegacyHTTPClientTest, StoreRepliesDecideTheOutcome) {
  struct Case {
    const char* reply;
    int status;
    bool audio;
    bool succeeded;
    qint64 fileId;
    qint64 code;
    QString message;
  };
  const std::vector<Case> cases = {
      {R"({"error":"token expired"})", 200, false, false, 0, kZQNoErrorCode, "token expired"},
      {"<html>busy</html>", 200, false, false, 0, kZQNoErrorCode, ""},
      {R"({"fileId":1,"data":{"fileId":"9001"}})", 200, true, true, 9001, 0, {}},
      {R"({"fileId":1})", 200, true, true, 0, 0, {}},
      {R"({"data":{"fileId":5}})", 200, true, false, 0, kZQNoErrorCode, ""},
      {R"({"error":"busy"})", 503, false, false, 0, 1100, "上传失败！"},
  };
  for (const Case& c : cases) {
    store.answer(c.reply, c.status);
    const QVariantMap params{{"token", "t"}, {"filePath", imagePath}};
    const UploadOutcome outcome = c.audio ? uploadAudio(params) : uploadImage(params);
    ASSERT_TRUE(outcome.done) << c.reply;
    EXPECT_EQ(outcome.succeeded, c.succeeded) << c.reply;
    if (c.succeeded) {
      EXPECT_EQ(outcome.fileId, c.fileId) << c.reply;
    } else {
      ASSERT_TRUE(outcome.error) << c.reply;
      EXPECT_EQ(outcome.error->errorCode(), c.code) << c.reply;
      EXPECT_EQ(outcome.error->errorMessage(), c.message) << c.reply;
    }
  }
}

TEST_F(LegacyHTTPClientTest, AnUploadThatCannotBeBuiltOrSentFailsWith1100) {
  // An unreadable file, a store address that is no address, and a store that is not there.
  const UploadOutcome unreadable =
      uploadImage(QVariantMap{{"token", "t"}, {"key", "k"}, {"filePath", QString(testRoot() + "/missing.jpg")}});
  ASSERT_TRUE(unreadable.done);
  ASSERT_TRUE(unreadable.error);
  EXPECT_EQ(unreadable.error->errorCode(), 1100);
  EXPECT_TRUE(store.parts().empty());

  Config::set(QStringLiteral("upload.storeAddress"), QString());
  const UploadOutcome noAddress = uploadAudio(QVariantMap{{"token", "t"}, {"filePath", imagePath}});
  ASSERT_TRUE(noAddress.done);
  ASSERT_TRUE(noAddress.error);
  EXPECT_EQ(noAddress.error->errorCode(), 1100);

  Config::set(QStringLiteral("upload.storeAddress"), QStringLiteral("http://127.0.0.1:%1/store").arg(closedPort()));
  const UploadOutcome refused = uploadAudio(QVariantMap{{"token", "t"}, {"filePath", imagePath}});
  ASSERT_TRUE(refused.done);
  ASSERT_TRUE(refused.error);
  EXPECT_EQ(refused.error->errorCode(), 1100);
}

TEST_F(LegacyHTTPClientTest, CancelStopsOnlyWhatMayBeCancelledOrMatches) {
  ZQHTTPBaseClient client(store.address().section('/', 0, 2));
  struct Running {
    bool ended = false;
    bool cancelled = false;
  };
  const auto start = [&](HttpMethod method, const QString& path, bool cancellable) {
    auto running = std::make_shared<Running>();
    HttpRequest request = client.requestWithMethod(method, path);
    request.cancellable = cancellable;
    client.operationQueue().start(
        request, [running](const HttpOperation&, const HttpResponse&) { running->ended = true; },
        [running](const HttpOperation&, const NetError& error) {
          running->ended = true;
          running->cancelled = error.isCancelled();
        });
    return running;
  };
  // Nothing queued: nothing to cancel, nothing breaks.
  ZQHTTPBaseClient::cancelAllHTTPOperations();
  client.cancelAllHTTPOperationsWithMethod(std::nullopt, QString());

  auto free = start(HttpMethod::Get, "/free", true);
  auto kept = start(HttpMethod::Get, "/kept", false);
  auto matched = start(HttpMethod::Get, "/other", false);
  client.cancelAllHTTPOperationsWithMethod(HttpMethod::Get, "/other");
  ASSERT_TRUE(spinUntil([&] { return free->ended && kept->ended && matched->ended; }, 10000));
  EXPECT_TRUE(free->cancelled);
  EXPECT_TRUE(matched->cancelled);
  EXPECT_FALSE(kept->cancelled);
}

}  // namespace
}  // namespace zq::test
