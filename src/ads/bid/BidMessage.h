#pragma once
// The base of the ad partner's bid messages and their builders.
//
// Every message class describes its fields in a table (number, name, kind, label,
// enum tests, sub-message class). This base holds the values of those fields and does
// everything that is the same for all messages: presence and defaults, the required
// test, the wire coding (through libprotobuf's coded streams and unknown-field set),
// merging, the text description, the dictionary form, equality and hash. The message
// classes add typed accessors named after their fields (the macros at the end).
//
// A message is immutable once its builder hands it out and is shared by reference;
// only its cached encoded size and the outcome of its required test are filled in
// later, once, atomically.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <variant>

class QIODevice;

namespace google::protobuf {
class UnknownFieldSet;
namespace io {
class CodedInputStream;
class CodedOutputStream;
}  // namespace io
}  // namespace google::protobuf

namespace zq {

struct BidError {
  enum class Code {
    None,
    UninitializedMessage,  // a required field is missing somewhere in the tree
    InvalidProtocolBuffer, // the input is not a well-formed encoding
    SpentBuilder,          // the builder has already handed its message out
  };
  Code code = Code::None;
  QString message;
  bool isError() const { return code != Code::None; }
};

// The outcome of a build or a parse: a message, or the error that prevented it.
template <class Msg>
struct BidResult {
  std::shared_ptr<const Msg> message;
  BidError error;
  explicit operator bool() const { return message != nullptr; }
  const Msg* operator->() const { return message.get(); }
};

class BidMessage;
using BidMessagePtr = std::shared_ptr<const BidMessage>;

enum class BidFieldKind : std::uint8_t { String, Bool, Enum, UInt32, Int64, UInt64, Float, Message };
enum class BidFieldLabel : std::uint8_t { Required, Optional, Repeated };
// How a field's values go on the wire: its kind and label together, so that the coding
// loops take one branch per field.
enum class BidFieldCoding : std::uint8_t { Text, Message, Varint, Fixed32, TextList, MessageList, NumberList };

struct BidMessageClass;

// A field's tag on the wire: its number and the wire type of its kind.
constexpr std::uint32_t bidFieldTag(int number, BidFieldKind kind) {
  const std::uint32_t wireType = kind == BidFieldKind::String || kind == BidFieldKind::Message ? 2
                                 : kind == BidFieldKind::Float                                 ? 5
                                                                                               : 0;
  return (static_cast<std::uint32_t>(number) << 3) | wireType;
}
constexpr BidFieldCoding bidFieldCoding(BidFieldKind kind, BidFieldLabel label) {
  const bool repeated = label == BidFieldLabel::Repeated;
  switch (kind) {
    case BidFieldKind::String:
      return repeated ? BidFieldCoding::TextList : BidFieldCoding::Text;
    case BidFieldKind::Message:
      return repeated ? BidFieldCoding::MessageList : BidFieldCoding::Message;
    default:
      // A repeated field of any other kind holds numbers.
      return repeated ? BidFieldCoding::NumberList
             : kind == BidFieldKind::Float ? BidFieldCoding::Fixed32
                                           : BidFieldCoding::Varint;
  }
}
constexpr std::uint8_t bidVarintSize(std::uint32_t value) {
  std::uint8_t size = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++size;
  }
  return size;
}

struct BidFieldInfo {
  int number;
  const char* name;
  BidFieldKind kind;
  BidFieldLabel label;
  std::int32_t enumDefault = 0;                       // an enum field's default
  bool (*isValidValue)(std::int32_t) = nullptr;       // an enum field's validity test
  QString (*valueName)(std::int32_t) = nullptr;       // an enum field's value names
  const BidMessageClass& (*messageClass)() = nullptr; // a sub-message field's class
  // Derived from the above, for the coding loops.
  std::uint32_t tag = bidFieldTag(number, kind);
  std::uint8_t tagSize = bidVarintSize(tag);
  BidFieldCoding coding = bidFieldCoding(kind, label);
  // The sub-message class once looked up: the decoder asks for it at every nested message,
  // and the call through `messageClass` (to a different class each time) cost more than
  // reading the nested message's header.
  mutable std::atomic<const BidMessageClass*> resolvedClass{nullptr};

  bool isRepeated() const { return label == BidFieldLabel::Repeated; }
  const BidMessageClass& subMessageClass() const {
    const BidMessageClass* known = resolvedClass.load(std::memory_order_acquire);
    if (!known) [[unlikely]] {
      known = &messageClass();
      resolvedClass.store(known, std::memory_order_release);
    }
    return *known;
  }
};

// The positions of the fields `test` picks, as bits (a class has at most 64 fields).
std::uint64_t bidFieldMask(std::span<const BidFieldInfo> fields, bool (*test)(const BidFieldInfo&));
// For each tag of one byte, the position of the field it names (number and wire type), or
// -1 when it names none, with the field's coding beside it, so that the decoder branches
// on the tag without a look at the field first.
struct BidTagEntry {
  std::int8_t field = -1;
  BidFieldCoding coding = BidFieldCoding::Text;
};
using BidTagTable = std::array<BidTagEntry, 128>;
BidTagTable bidTagTable(std::span<const BidFieldInfo> fields);

struct BidMessageClass {
  const char* name;
  std::span<const BidFieldInfo> fields;
  std::shared_ptr<BidMessage> (*create)();   // a fresh message: no field present
  const BidMessagePtr& (*defaultInstance)(); // created once, kept for the process
  // Derived from the fields, for the required test.
  std::uint64_t requiredFields =
      bidFieldMask(fields, [](const BidFieldInfo& f) { return f.label == BidFieldLabel::Required; });
  std::uint64_t messageFields =
      bidFieldMask(fields, [](const BidFieldInfo& f) { return f.kind == BidFieldKind::Message; });
  // The enum fields whose default is not 0, which a fresh message stores.
  std::uint64_t enumDefaultFields = bidFieldMask(
      fields, [](const BidFieldInfo& f) { return f.kind == BidFieldKind::Enum && f.enumDefault != 0; });
  // The repeated fields, which the coding loops visit beside the present singular ones.
  std::uint64_t repeatedFields = bidFieldMask(fields, [](const BidFieldInfo& f) { return f.isRepeated(); });
  // The fields of the codings that the writer tests for first, so that it branches on a
  // bit of a mask it holds rather than on a byte it loads from the field's entry.
  std::uint64_t textFields =
      bidFieldMask(fields, [](const BidFieldInfo& f) { return f.coding == BidFieldCoding::Text; });
  std::uint64_t varintFields =
      bidFieldMask(fields, [](const BidFieldInfo& f) { return f.coding == BidFieldCoding::Varint; });
  std::uint64_t singularMessageFields =
      bidFieldMask(fields, [](const BidFieldInfo& f) { return f.coding == BidFieldCoding::Message; });
  // The decoder's look-up of a field by its tag.
  BidTagTable fieldOfTag = bidTagTable(fields);
};

// Enum helpers for a run of consecutive numbers starting at `first`. Validity compares
// as unsigned, so every number below `first` (negative ones included) is invalid.
bool bidEnumIsValid(std::int32_t value, std::int32_t first, std::size_t count);
// The value's name, or a null text for a number the enum does not list.
QString bidEnumValueName(std::int32_t value, std::int32_t first,
                         std::span<const char* const> names);

// A text field's value. `text` is what the accessors return; `raw` holds the wire bytes
// only when they are not exactly the UTF-8 of `text`, and is null otherwise: bytes read
// that are not well-formed UTF-8 or start with a byte order mark (which decoding drops),
// and texts set with a lone surrogate or a leading byte order mark, kept as their
// encoding with `text` as that reads back.
struct BidText {
  QString text;
  QByteArray raw;
};
// A repeated text field's values; `raw` is empty, or holds one entry per text (null where
// the text is exact).
struct BidTextList {
  QStringList texts;
  QList<QByteArray> raw;
};

// The values of a repeated sub-message field. The first is held inline, so that the
// usual list of one allocates nothing; no element is null.
class BidMessageList {
 public:
  class const_iterator {
   public:
    const_iterator(const BidMessageList* list, qsizetype at) : m_list(list), m_at(at) {}
    const BidMessagePtr& operator*() const { return (*m_list)[m_at]; }
    const_iterator& operator++() {
      ++m_at;
      return *this;
    }
    bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }

   private:
    const BidMessageList* m_list;
    qsizetype m_at;
  };

  qsizetype size() const { return m_first ? 1 + m_rest.size() : 0; }
  bool isEmpty() const { return !m_first; }
  const BidMessagePtr& operator[](qsizetype i) const { return i == 0 ? m_first : m_rest[i - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  void append(BidMessagePtr message) {
    if (!m_first)
      m_first = std::move(message);
    else
      m_rest.append(std::move(message));
  }
  BidMessageList& operator+=(const BidMessageList& other) {
    for (const BidMessagePtr& message : other) append(message);
    return *this;
  }
  void assign(const QList<BidMessagePtr>& messages) {
    m_first = messages.isEmpty() ? nullptr : messages.first();
    m_rest = messages.isEmpty() ? QList<BidMessagePtr>() : messages.sliced(1);
  }

 private:
  BidMessagePtr m_first;
  QList<BidMessagePtr> m_rest;
};

// A read-only view of a repeated sub-message field's values as `T`, for reading in place:
// it neither copies the list nor shares the elements, and holds while its message lives
// unchanged.
template <class T>
class BidMessageRange {
 public:
  class const_iterator {
   public:
    const_iterator(const BidMessageList* list, qsizetype at) : m_list(list), m_at(at) {}
    const T& operator*() const { return static_cast<const T&>(*(*m_list)[m_at]); }
    const T* operator->() const { return &**this; }
    const_iterator& operator++() {
      ++m_at;
      return *this;
    }
    bool operator!=(const const_iterator& other) const { return m_at != other.m_at; }
    bool operator==(const const_iterator& other) const { return m_at == other.m_at; }

   private:
    const BidMessageList* m_list;
    qsizetype m_at;
  };

  explicit BidMessageRange(const BidMessageList& list) : m_list(&list) {}
  qsizetype size() const { return m_list->size(); }
  bool isEmpty() const { return m_list->isEmpty(); }
  const T& operator[](qsizetype i) const { return static_cast<const T&>(*(*m_list)[i]); }
  const_iterator begin() const { return {m_list, 0}; }
  const_iterator end() const { return {m_list, m_list->size()}; }

 private:
  const BidMessageList* m_list;
};

// One field's value. A field uses one kind of value only, so the non-scalar values
// share one variant: a sub-message as a shared pointer (null reads as the class's
// default instance), lists as lists. A text field's `bits` hold its UTF-8 size. Whether a
// singular field is present is kept by its message, as one bit of a mask. A slot is one
// cache line, aligned to one, so that reading a field touches one line, not two.
struct alignas(64) BidFieldSlot {
  using Data = std::variant<std::monostate, BidText, BidMessagePtr, BidTextList, QList<std::int32_t>,
                            BidMessageList>;
  template <class T>
  static inline const T emptyValue{};

  std::uint64_t bits = 0;  // bool, enum (sign-extended), integers, float bits, text size
  // In a union so that the slots that never held more than nothing (every scalar field's)
  // cost nothing to destroy.
  union {
    Data data;
  };

  // Default-initialised, not value-initialised: the variant sets its index alone rather
  // than zeroing its whole storage first.
  BidFieldSlot() { ::new (static_cast<void*>(&data)) Data; }
  BidFieldSlot(const BidFieldSlot& other) : bits(other.bits), data(other.data) {}
  BidFieldSlot& operator=(const BidFieldSlot& other) {
    bits = other.bits;
    data = other.data;
    return *this;
  }
  BidFieldSlot& operator=(BidFieldSlot&& other) noexcept {
    bits = other.bits;
    data = std::move(other.data);
    return *this;
  }
  ~BidFieldSlot() {
    // A text, the usual value, is destroyed directly rather than through the variant's
    // table of destructors.
    if (BidText* text = std::get_if<BidText>(&data))
      text->~BidText();
    else if (data.index() != 0)
      data.~Data();
  }

  template <class T>
  const T& get() const {
    if (const T* value = std::get_if<T>(&data)) return *value;
    return emptyValue<T>;
  }
  template <class T>
  T& ref() {
    if (T* value = std::get_if<T>(&data)) return *value;
    if (data.index() == 0) {
      // Nothing to destroy: the new value is built over the empty one directly.
      ::new (static_cast<void*>(&data)) Data(std::in_place_type<T>);
      return *std::get_if<T>(&data);
    }
    return data.template emplace<T>();
  }
  const BidText& text() const { return get<BidText>(); }
  const BidMessagePtr& message() const { return get<BidMessagePtr>(); }
  const BidTextList& texts() const { return get<BidTextList>(); }
  const QList<std::int32_t>& numbers() const { return get<QList<std::int32_t>>(); }
  const BidMessageList& messages() const { return get<BidMessageList>(); }
  BidText& textRef() { return ref<BidText>(); }
  BidMessagePtr& messageRef() { return ref<BidMessagePtr>(); }
  BidTextList& textsRef() { return ref<BidTextList>(); }
  QList<std::int32_t>& numbersRef() { return ref<QList<std::int32_t>>(); }
  BidMessageList& messagesRef() { return ref<BidMessageList>(); }
};
static_assert(sizeof(BidFieldSlot) == 64, "a slot is one cache line");

class BidMessage {
 public:
  virtual ~BidMessage();
  BidMessage(const BidMessage&) = delete;
  BidMessage& operator=(const BidMessage&) = delete;

  const BidMessageClass& messageClass() const { return *m_class; }

  // True when this message and everything below it holds all required fields.
  bool isInitialized() const {
    const signed char known = m_initialized.load(std::memory_order_acquire);
    if (known == kSubMessagesPass) [[likely]]
      return (m_present & m_class->requiredFields) == m_class->requiredFields;
    return known >= 0 ? known == kInitializedPasses : testInitialized();
  }
  // Dotted paths of the required fields that are missing ("app.id", "adslots[1].pos").
  QStringList missingRequiredFields() const;

  // Writes the present fields in ascending number, then the unrecognised fields.
  void writeToCodedOutputStream(google::protobuf::io::CodedOutputStream& output) const;
  int serializedSize() const;
  // The encoding, in a buffer allocated once at the encoded size.
  QByteArray serializedData() const;

  // The fields read from the wire that the schema does not describe.
  const google::protobuf::UnknownFieldSet& unknownFields() const;

  // Appends one line per present value (blocks for sub-messages), each after `indent`.
  void writeDescriptionTo(QString& output, const QString& indent) const;
  QString textDescription() const;
  // One entry per present field, keyed by the field's name.
  void storeInDictionary(QVariantMap& dictionary) const;
  QVariantMap dictionary() const;

  bool isEqual(const BidMessage* other) const;
  std::uint64_t hash() const;

  // Reflective reads, used by the typed accessors of the message and builder classes.
  bool fieldPresent(int index) const { return (m_present >> index) & 1; }
  template <class T>
  T fieldValue(int index) const;
  template <class T>
  std::shared_ptr<const T> messageValue(int index) const;
  const QStringList& textList(int index) const { return m_slots[index].texts().texts; }
  const QList<std::int32_t>& numberList(int index) const { return m_slots[index].numbers(); }
  template <class T>
  QList<std::shared_ptr<const T>> messageList(int index) const;
  // The in-place reads: a sub-message (the class's default instance when absent) and a
  // repeated sub-message field's values, valid while this message lives unchanged.
  template <class T>
  const T& messageRef(int index) const {
    const BidMessagePtr& held = m_slots[index].message();
    return static_cast<const T&>(held ? *held : *field(index).subMessageClass().defaultInstance());
  }
  template <class T>
  BidMessageRange<T> messageRange(int index) const {
    return BidMessageRange<T>(m_slots[index].messages());
  }
  QString textAt(int index, qsizetype i) const;
  std::int32_t numberAt(int index, qsizetype i) const;
  BidMessagePtr messageAt(int index, qsizetype i) const;

 protected:
  // `slots` is the derived class's storage, one slot per field of its table.
  BidMessage(const BidMessageClass& messageClass, std::span<BidFieldSlot> slots);

 private:
  friend class BidMessageBuilder;

  using Slot = BidFieldSlot;

  const BidFieldInfo& field(int index) const { return m_class->fields[index]; }
  bool isPresent(std::size_t index) const { return (m_present >> index) & 1; }
  void markPresent(std::size_t index) { m_present |= std::uint64_t{1} << index; }
  bool isPristine() const;
  bool computeInitialized() const;
  // Runs the required test and keeps its outcome.
  bool testInitialized() const;
  // Writes the encoding at `target`, which has room for serializedSize() bytes; returns
  // the end of what was written.
  std::uint8_t* writeToArray(std::uint8_t* target) const;
  BidMessagePtr subMessageOrDefault(int index) const;
  bool elementInRange(int index, qsizetype i, qsizetype size) const;
  void collectMissing(QStringList& out, const QString& prefix) const;
  void copyStateFrom(const BidMessage& other);

  const BidMessageClass* m_class;
  std::span<Slot> m_slots;
  // The singular fields that are present, as bits by position.
  std::uint64_t m_present = 0;
  std::shared_ptr<const google::protobuf::UnknownFieldSet> m_unknown;  // null: empty
  // The encoded size once known (-1 not yet): a fresh message's is 0, and the builder's
  // setters keep it known; other changes forget it.
  mutable std::atomic<int> m_cachedSize{0};
  // The outcome of the required test once computed, so that building a parent does not
  // walk again through children built before it. The builder's setters keep it known as
  // kSubMessagesPass while every sub-message they were given passes: the test is then the
  // required fields' mask alone.
  static constexpr signed char kInitializedUnknown = -1, kInitializedFails = 0, kInitializedPasses = 1,
                               kSubMessagesPass = 2;
  mutable std::atomic<signed char> m_initialized{kSubMessagesPass};  // fresh: no sub-message
};

template <class T>
T BidMessage::fieldValue(int index) const {
  const Slot& slot = m_slots[index];
  if constexpr (std::is_same_v<T, QString>) {
    return slot.text().text;
  } else if constexpr (std::is_same_v<T, float>) {
    const auto raw = static_cast<std::uint32_t>(slot.bits);
    float result;
    std::memcpy(&result, &raw, sizeof result);
    return result;
  } else if constexpr (std::is_same_v<T, bool>) {
    return slot.bits != 0;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<T>(static_cast<std::int32_t>(slot.bits));
  } else {
    return static_cast<T>(slot.bits);
  }
}

template <class T>
std::shared_ptr<const T> BidMessage::messageValue(int index) const {
  return std::static_pointer_cast<const T>(subMessageOrDefault(index));
}

template <class T>
QList<std::shared_ptr<const T>> BidMessage::messageList(int index) const {
  const auto& list = m_slots[index].messages();
  if (list.isEmpty()) return {};
  // Made at its size and filled in place, without a call per element to append.
  QList<std::shared_ptr<const T>> result(list.size());
  std::shared_ptr<const T>* out = result.data();
  for (const auto& element : list) *out++ = std::static_pointer_cast<const T>(element);
  return result;
}

// The untyped part of every builder: it holds one message while filling it and hands it
// out at build; a builder that has handed its message out is spent until cleared.
class BidMessageBuilder {
 public:
  BidMessageBuilder(BidMessageBuilder&&) noexcept = default;
  BidMessageBuilder& operator=(BidMessageBuilder&&) noexcept = default;
  virtual ~BidMessageBuilder();

  bool isSpent() const { return !m_held; }
  // The held message for reading; a spent builder reads as the default instance.
  const BidMessage& fields() const;

 protected:
  explicit BidMessageBuilder(const BidMessageClass& messageClass);

  void clearHeld();
  void mergeFromMessage(const BidMessage& other);
  bool mergeFromCodedStream(google::protobuf::io::CodedInputStream& input, BidError* error);
  bool mergeFromBytes(const QByteArray& data, BidError* error);
  bool mergeFromDevice(QIODevice* device, BidError* error);
  BidMessagePtr takePartial();
  BidMessagePtr takeBuilt(BidError* error);

  template <class T>
  void setFieldValue(int index, T value);
  void setFieldValue(int index, const QString& value);
  void setMessageField(int index, BidMessagePtr value);
  bool setMessageFieldFromBuilder(int index, BidMessageBuilder& builder, BidError* error);
  void mergeMessageField(int index, const BidMessagePtr& value);
  void clearField(int index);
  void addText(int index, const QString& value);
  void addNumber(int index, std::int32_t value);
  void addMessage(int index, BidMessagePtr value);
  void setTextList(int index, const QStringList& values);
  void setNumberList(int index, const QList<std::int32_t>& values);
  void setNumberValues(int index, const std::int32_t* values, qsizetype count);
  void setMessageList(int index, const QList<BidMessagePtr>& values);

 private:
  enum class LoopEnd { EndTag, EndGroup, Failed };
  // The setters of single values and the adders keep the held message's size up to date,
  // so that a message built by them is measured without a pass over its fields.
  void setBits(int index, std::uint64_t bits);
  // `subMessagePasses` tells whether what the change puts in holds all its required fields
  // (true for anything but a sub-message that does not).
  BidMessage* heldForSizedChange(bool subMessagePasses = true) {
    BidMessage* held = m_held.get();
    if (!held) [[unlikely]]
      return reportSpent();
    const signed char known = held->m_initialized.load(std::memory_order_relaxed);
    // A test that failed may pass now; one that passed still passes once the required
    // fields are there. A sub-message that fails is found again by the full test.
    held->m_initialized.store(known >= BidMessage::kInitializedPasses && subMessagePasses
                                  ? BidMessage::kSubMessagesPass
                                  : BidMessage::kInitializedUnknown,
                              std::memory_order_relaxed);
    return held;
  }
  // The held message, its cached size and required test forgotten; null (reported) when
  // the builder is spent.
  BidMessage* mutableHeld() {
    BidMessage* held = m_held.get();
    if (!held) [[unlikely]]
      return reportSpent();
    held->m_cachedSize.store(-1, std::memory_order_relaxed);
    held->m_initialized.store(BidMessage::kInitializedUnknown, std::memory_order_relaxed);
    return held;
  }
  BidMessage* reportSpent() const;
  LoopEnd mergeFields(google::protobuf::io::CodedInputStream& input, QString* why);
  bool readNested(google::protobuf::io::CodedInputStream& input, int index, QString* why);
  bool mergeTransaction(google::protobuf::io::CodedInputStream& input, BidError* error);

  const BidMessageClass* m_class;
  std::shared_ptr<BidMessage> m_held;
};

template <class T>
void BidMessageBuilder::setFieldValue(int index, T value) {
  if constexpr (std::is_same_v<T, float>) {
    std::uint32_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    setBits(index, raw);
  } else if constexpr (std::is_same_v<T, bool>) {
    setBits(index, value ? 1 : 0);
  } else if constexpr (std::is_enum_v<T>) {
    setBits(index, static_cast<std::uint64_t>(
                       static_cast<std::int64_t>(static_cast<std::int32_t>(value))));
  } else {
    setBits(index, static_cast<std::uint64_t>(value));
  }
}

// The typed part of a builder; `Self` is the concrete builder class.
template <class Msg, class Self>
class BidBuilder : public BidMessageBuilder {
 public:
  BidBuilder() : BidMessageBuilder(Msg::messageClassInfo()) {}

  static std::shared_ptr<const Msg> defaultInstance() { return Msg::defaultInstance(); }

  // A fresh message replaces the held one; a spent builder becomes usable again.
  Self& clear() {
    clearHeld();
    return self();
  }
  // A new builder from the held message as prototype; this builder is unchanged.
  Self clone() const {
    Self copy;
    copy.mergeFromMessage(fields());
    return copy;
  }
  // Runs the required test; on success hands the message out, on failure keeps it.
  BidResult<Msg> build() {
    BidResult<Msg> result;
    result.message = std::static_pointer_cast<const Msg>(takeBuilt(&result.error));
    return result;
  }
  // Hands the held message out untested; the builder is spent afterwards.
  std::shared_ptr<const Msg> buildPartial() {
    return std::static_pointer_cast<const Msg>(takePartial());
  }
  Self& mergeFrom(const Msg& other) {
    mergeFromMessage(other);
    return self();
  }
  // The merges from encoded input fail on malformed input and then leave the held
  // message as it was before the call.
  bool mergeFromCodedInputStream(google::protobuf::io::CodedInputStream& input,
                                 BidError* error = nullptr) {
    return mergeFromCodedStream(input, error);
  }
  bool mergeFromData(const QByteArray& data, BidError* error = nullptr) {
    return mergeFromBytes(data, error);
  }
  bool mergeFromInputStream(QIODevice* device, BidError* error = nullptr) {
    return mergeFromDevice(device, error);
  }

 protected:
  Self& self() { return static_cast<Self&>(*this); }
};

// The allocator of the messages that builders create. A request builds the same handful
// of messages and drops them again each time, so each thread keeps up to kSpareBlocks
// freed blocks of each message class for its next messages of that class, which saves
// the allocator's work on both ends. Blocks beyond that go back to the heap, and the
// spares go when their thread ends.
template <class T>
struct BidMessageAllocator {
  using value_type = T;
  static constexpr int kSpareBlocks = 4;
  // The blocks hold slots aligned to cache lines.
  static constexpr std::align_val_t kAlignment{alignof(T)};

  BidMessageAllocator() = default;
  template <class U>
  BidMessageAllocator(const BidMessageAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    Spares& spares = sparesOfThread();
    if (n == 1 && spares.count > 0) [[likely]]
      return static_cast<T*>(spares.blocks[--spares.count]);
    return static_cast<T*>(::operator new(n * sizeof(T), kAlignment));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    Spares& spares = sparesOfThread();
    if (n == 1 && spares.count < kSpareBlocks) [[likely]] {
      spares.blocks[spares.count++] = p;
      return;
    }
    ::operator delete(p, kAlignment);
  }
  template <class U>
  bool operator==(const BidMessageAllocator<U>&) const noexcept {
    return true;
  }

 private:
  struct Spares {
    void* blocks[kSpareBlocks];
    int count = 0;
    ~Spares() {
      while (count > 0) ::operator delete(blocks[--count], kAlignment);
    }
  };
  static Spares& sparesOfThread() {
    static thread_local Spares spares;
    return spares;
  }
};

// The typed part of a message; `Builder` is its builder class.
// The slots of a message with `FieldCount` fields, kept inside the message object. It is
// a base ahead of BidMessage so that the slots exist before BidMessage fills in defaults.
template <std::size_t FieldCount>
struct BidFieldSlots {
  std::array<BidFieldSlot, FieldCount> fieldSlots;
};

template <class Msg, class Builder, std::size_t FieldCount>
class BidMessageT : private BidFieldSlots<FieldCount>, public BidMessage {
 public:
  static std::shared_ptr<const Msg> defaultInstance() {
    return std::static_pointer_cast<const Msg>(Msg::messageClassInfo().defaultInstance());
  }
  // A new builder holding a fresh message (also when asked of an instance).
  static Builder builder() { return Builder(); }
  static Builder builderWithPrototype(const Msg& prototype) {
    Builder result;
    result.mergeFrom(prototype);
    return result;
  }
  Builder toBuilder() const { return builderWithPrototype(static_cast<const Msg&>(*this)); }

  static BidResult<Msg> parseFromData(const QByteArray& data) {
    return parse([&](Builder& b, BidError* e) { return b.mergeFromData(data, e); });
  }
  static BidResult<Msg> parseFromInputStream(QIODevice* device) {
    return parse([&](Builder& b, BidError* e) { return b.mergeFromInputStream(device, e); });
  }
  static BidResult<Msg> parseFromCodedInputStream(google::protobuf::io::CodedInputStream& input) {
    return parse([&](Builder& b, BidError* e) { return b.mergeFromCodedInputStream(input, e); });
  }

  // Typed views of the reflective reads, so that the accessor macros read the same in a
  // message and in a builder.
  const BidMessage& fields() const { return *this; }

 protected:
  // Only the message classes themselves can name this, so only they create messages
  // (in one allocation, through std::make_shared).
  struct ConstructionKey {
    explicit ConstructionKey() = default;
  };
  BidMessageT() : BidMessage(Msg::messageClassInfo(), this->fieldSlots) {}
  // A fresh message for a builder (the `create` of the class's table).
  static std::shared_ptr<BidMessage> createForBuilder() {
    return std::allocate_shared<Msg>(BidMessageAllocator<Msg>(), ConstructionKey());
  }

 private:
  template <class Merge>
  static BidResult<Msg> parse(Merge merge) {
    Builder builder;
    BidResult<Msg> result;
    if (!merge(builder, &result.error)) return result;
    return builder.build();
  }
};

}  // namespace zq

// Accessors named after the fields. `index` is the field's position in its class's table.
// Read accessors, for a message and its builder alike:
#define ZQ_BID_FIELD(Type, index, name, Name)                              \
  bool has##Name() const { return fields().fieldPresent(index); }          \
  Type name() const { return fields().template fieldValue<Type>(index); }

#define ZQ_BID_MESSAGE_FIELD(Type, index, name, Name)                      \
  bool has##Name() const { return fields().fieldPresent(index); }          \
  std::shared_ptr<const Type> name() const {                               \
    return fields().template messageValue<Type>(index);                    \
  }                                                                        \
  /* In place, unshared: valid while the message lives unchanged. */      \
  const Type& name##Ref() const { return fields().template messageRef<Type>(index); }

#define ZQ_BID_REPEATED_STRING(index, name)                                \
  QStringList name() const { return fields().textList(index); }            \
  QStringList name##Array() const { return fields().textList(index); }     \
  QString name##AtIndex(qsizetype i) const { return fields().textAt(index, i); }

#define ZQ_BID_REPEATED_ENUM(Type, index, name)                            \
  QList<std::int32_t> name() const { return fields().numberList(index); }  \
  QList<std::int32_t> name##Array() const { return fields().numberList(index); } \
  Type name##AtIndex(qsizetype i) const {                                  \
    return static_cast<Type>(fields().numberAt(index, i));                 \
  }

#define ZQ_BID_REPEATED_MESSAGE(Type, index, name)                         \
  QList<std::shared_ptr<const Type>> name() const {                        \
    return fields().template messageList<Type>(index);                     \
  }                                                                        \
  QList<std::shared_ptr<const Type>> name##Array() const { return name(); } \
  std::shared_ptr<const Type> name##AtIndex(qsizetype i) const {           \
    return std::static_pointer_cast<const Type>(fields().messageAt(index, i)); \
  }                                                                        \
  /* In place, unshared: valid while the message lives unchanged. */      \
  zq::BidMessageRange<Type> name##Ref() const {                            \
    return fields().template messageRange<Type>(index);                    \
  }

// Builder accessors: the read accessors above plus the writers. Writers return the
// builder so that calls chain; they store any value (enum setters do not test).
#define ZQ_BID_BUILDER_FIELD(Type, index, name, Name)                      \
  ZQ_BID_FIELD(Type, index, name, Name)                                    \
  auto& set##Name(const Type& value) {                                     \
    setFieldValue(index, value);                                           \
    return self();                                                         \
  }                                                                        \
  auto& clear##Name() {                                                    \
    clearField(index);                                                     \
    return self();                                                         \
  }

#define ZQ_BID_BUILDER_MESSAGE_FIELD(Type, index, name, Name)              \
  ZQ_BID_MESSAGE_FIELD(Type, index, name, Name)                            \
  auto& set##Name(std::shared_ptr<const Type> value) {                     \
    setMessageField(index, std::move(value));                              \
    return self();                                                         \
  }                                                                        \
  /* Builds `builder` with the required test; on failure the field is unchanged. */ \
  [[nodiscard]] bool set##Name##Builder(Type##Builder& builder, zq::BidError* error = nullptr) { \
    return setMessageFieldFromBuilder(index, builder, error);              \
  }                                                                        \
  auto& merge##Name(const std::shared_ptr<const Type>& value) {            \
    mergeMessageField(index, value);                                       \
    return self();                                                         \
  }                                                                        \
  auto& clear##Name() {                                                    \
    clearField(index);                                                     \
    return self();                                                         \
  }

#define ZQ_BID_BUILDER_REPEATED_STRING(index, name, Name)                  \
  ZQ_BID_REPEATED_STRING(index, name)                                      \
  auto& add##Name(const QString& value) {                                  \
    addText(index, value);                                                 \
    return self();                                                         \
  }                                                                        \
  auto& set##Name##Array(const QStringList& values) {                      \
    setTextList(index, values);                                            \
    return self();                                                         \
  }                                                                        \
  auto& clear##Name() {                                                    \
    clearField(index);                                                     \
    return self();                                                         \
  }

#define ZQ_BID_BUILDER_REPEATED_ENUM(Type, index, name, Name)              \
  ZQ_BID_REPEATED_ENUM(Type, index, name)                                  \
  auto& add##Name(Type value) {                                            \
    addNumber(index, static_cast<std::int32_t>(value));                    \
    return self();                                                         \
  }                                                                        \
  auto& set##Name##Array(const QList<std::int32_t>& values) {              \
    setNumberList(index, values);                                          \
    return self();                                                         \
  }                                                                        \
  auto& set##Name##Values(const std::int32_t* values, qsizetype count) {   \
    setNumberValues(index, values, count);                                 \
    return self();                                                         \
  }                                                                        \
  auto& clear##Name() {                                                    \
    clearField(index);                                                     \
    return self();                                                         \
  }

#define ZQ_BID_BUILDER_REPEATED_MESSAGE(Type, index, name, Name)           \
  ZQ_BID_REPEATED_MESSAGE(Type, index, name)                               \
  auto& add##Name(std::shared_ptr<const Type> value) {                     \
    addMessage(index, std::move(value));                                   \
    return self();                                                         \
  }                                                                        \
  auto& set##Name##Array(const QList<std::shared_ptr<const Type>>& values) { \
    setMessageList(index, QList<zq::BidMessagePtr>(values.begin(), values.end())); \
    return self();                                                         \
  }                                                                        \
  auto& clear##Name() {                                                    \
    clearField(index);                                                     \
    return self();                                                         \
  }
