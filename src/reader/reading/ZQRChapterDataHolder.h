#pragma once
// The reading screen's state of one chapter and of one page. A chapter holder belongs to
// the main thread; the preparation fills a copy of its text and pages on its own thread
// and hands them over.
#include <QList>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

#include "models/ZQRChapter.h"
#include "reader/framework/base/ZQRError.h"
#include "reader/payment/ZQRBookPrice.h"
#include "reader/text/ZQRStyledText.h"
#include "reader/text/ZQRTextPaginator.h"

namespace zq {

class ZQRChapterDataHolder {
 public:
  explicit ZQRChapterDataHolder(std::shared_ptr<ZQRChapter> chapter) : m_chapter(std::move(chapter)) {}

  const std::shared_ptr<ZQRChapter>& chapter() const { return m_chapter; }
  qint64 chapterId() const { return m_chapter ? m_chapter->chapterId : 0; }
  qint64 section() const { return m_chapter ? m_chapter->section : 0; }
  qint64 feeType() const { return m_chapter ? m_chapter->payType : 0; }
  bool bought() const { return m_chapter && m_chapter->bought != 0; }

  bool isChapterLoading = false;
  std::shared_ptr<ZQRBookPrice> price;
  // The styled free preview of an unpaid chapter (empty when there is none).
  ZQRStyledText attachContent;
  // A failed automatic purchase (code 45: the coin balance was short).
  std::optional<ZQRError> payError;
  // Why the chapter has no text.
  std::optional<ZQRError> error;

  ZQRStyledText text;
  QList<ZQRPageRange> pages;
  QSizeF frameSize;
  bool hasText() const { return !pages.isEmpty() && !error; }
  qsizetype pageCount() const { return hasText() ? pages.size() : 1; }

 private:
  std::shared_ptr<ZQRChapter> m_chapter;
};

class ZQRPageDataHolder {
 public:
  ZQRPageDataHolder(std::shared_ptr<ZQRChapterDataHolder> chapter, qsizetype pageIndex)
      : m_chapter(std::move(chapter)), m_pageIndex(pageIndex) {}

  const std::shared_ptr<ZQRChapterDataHolder>& chapterHolder() const { return m_chapter; }
  qsizetype pageIndex() const { return m_pageIndex; }
  qint64 feeTpye() const { return m_chapter ? m_chapter->feeType() : 0; }
  bool bought() const { return m_chapter && m_chapter->bought(); }
  const std::optional<ZQRError>& payError() const { return m_chapter->payError; }
  bool isLoading() const { return m_chapter && m_chapter->isChapterLoading; }
  bool hasText() const { return m_chapter && m_chapter->hasText() && m_pageIndex < m_chapter->pages.size(); }
  ZQRPageRange range() const { return hasText() ? m_chapter->pages.at(m_pageIndex) : ZQRPageRange{}; }

 private:
  std::shared_ptr<ZQRChapterDataHolder> m_chapter;
  qsizetype m_pageIndex;
};

}  // namespace zq
