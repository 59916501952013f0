#pragma once
// The list badges of book-like records (books and details, bought books, collected items,
// VIP books): any other record, or none, has neither.
namespace zq {

class ZQBaseModel;

// The record's membership bits hold 2 or 4.
bool isVIP(const ZQBaseModel* record);
// The record's pay type is not 0.
bool isBoutique(const ZQBaseModel* record);

}  // namespace zq
