#pragma once
// The reader's demo books: their details, catalogues, prices and chapter source paths, and
// the chapter texts themselves, made from the books' ids (the same text every run) and
// encrypted as the service sends them: DES (ECB, PKCS#7) with a key of the chapter's own,
// Base64, that key wrapped with the client's RSA public key ("reader.textPublicKey" of the
// app's configuration).
//
//   501 灯下读   30 chapters: 1–3 free, 4–30 sold at 12 fen each; the demo account owns 4–6
//                from the start, and a chapter bought during the run (ReaderPayments.h)
//                is readable from then on.
//   502 江声夜渡 120 chapters, free to read; 101–120 may not be downloaded.
//
// The paid books of ReaderPayments.h (503 to 505) and the store's books (ReaderStore.h) take
// their texts and source paths from here too; which of their chapters a session may read is
// those files' business.
#include "Signature.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>

namespace zqs {

class ReaderBooks {
 public:
  explicit ReaderBooks(std::string publicKey);
  // Whether a session bought a chapter of 501 during the run.
  using Bought = std::function<bool(const std::string& token, qint64 bookId, int section)>;
  void setBought(Bought bought) { m_bought = std::move(bought); }
  // How many chapters a book of the store has (0 for one it does not hold): their texts are
  // served here too.
  void setStoreChapters(std::function<int(qint64 bookId)> count) { m_storeChapters = std::move(count); }
  // The chapters of 501 an account holds before it buys any.
  static bool ownedFromStart(const std::string& token, qint64 bookId, int section);

  // The reply to /zzharu/<service>/<action>.action, or nothing when it is not for a demo book.
  std::optional<QJsonObject> answer(const std::string& service, const std::string& action, const Params& params) const;
  // The body of /readtext/<book>/<chapter>: the encrypted text; nothing for an unknown chapter.
  std::optional<std::string> encryptedText(qint64 bookId, qint64 chapterId) const;

  // The plain text and title of a chapter (tests compare what the client decrypted).
  static QString chapterText(qint64 bookId, int section);
  static QString chapterTitle(qint64 bookId, int section);
  static QString chapterKey(qint64 chapterId);
  static qint64 chapterId(qint64 bookId, int section) { return bookId * 1000 + section; }
  // The chapters of a book that has texts here (the paid books' included); 0 for another.
  static int chapterCount(qint64 bookId);
  // One entry of a source-path reply: the text's address and wrapped key when `readable`,
  // else no address and the chapter's first two paragraphs as its free preview.
  QJsonObject pathEntry(qint64 bookId, int section, bool readable) const;
  // The source-path reply for the "sections" ("[from]" or "[from,to]") of a request about a
  // book of `count` chapters, an entry of `entryOf` for each; status 3 for a range outside
  // the book or of more than 200 chapters.
  static QJsonObject pathReply(int count, const Params& params, const std::function<QJsonObject(int section)>& entryOf);

 private:
  std::optional<QJsonObject> detail(const Params& params) const;
  std::optional<QJsonObject> chapters(const Params& params) const;
  std::optional<QJsonObject> prices(const Params& params) const;
  std::optional<QJsonObject> paths(const Params& params) const;

  bool owns(const Params& params, qint64 bookId, int section) const;

  std::string m_publicKey;
  Bought m_bought;
  std::function<int(qint64)> m_storeChapters;
};

// The value of `key` in the app's configuration file; empty when absent.
std::string loadConfigValue(const std::string& configFile, const std::string& key);

}  // namespace zqs
