/*
 * Implements registry operations on numeric handles. The process-wide HandleTable maps each handle
 * it issued to an OpenKey, which holds a hive name and a key path. Predefined roots are resolved
 * through LocateRoot and never stored in that table. Each operation looks up its handle and splits
 * any sub-key into path components. It then reads a fresh copy of the hive through WithKey, or
 * changes it through ChangeHive with a callback that sets `changed` once it has altered the tree.
 * Hive errors become status codes: I/O failures give kErrorRegistryIoFailed and malformed hives
 * give kErrorBadDb.
 */
#include "registry_core.h"

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "hive_store.h"

namespace vexa::platform::registry_internal {
namespace {

// This is the longest single component ParseSubKey accepts. A 256-character name gives
// kErrorInvalidParameter.
constexpr size_t kMaxKeyName = 255;

// What a handle names: a key of a hive.
struct OpenKey {
  std::string hive;
  KeyPath path;
  bool predefined = false;  // a root: it always exists
};

// A single table shared by all threads, with every access to `keys_` taken under `mutex_`.
class HandleTable {
 public:
  static HandleTable& Get() {
    static HandleTable table;
    return table;
  }

  // Roots are checked first and need no lock. They come back as predefined, with the root's prefix
  // path. Other handles return a copy of their entry, so callers keep a snapshot after the lock is
  // released.
  std::optional<OpenKey> Find(HKEY key) {
    if (std::optional<RootLocation> root = LocateRoot(key)) {
      return OpenKey{root->hive, root->prefix, true};
    }
    std::lock_guard lock(mutex_);
    auto found = keys_.find(key);
    if (found == keys_.end()) return std::nullopt;
    return found->second;
  }

  HKEY Add(OpenKey key) {
    std::lock_guard lock(mutex_);
    do {
      // Handles step by 4 from 0xFC, so the first is 0x100, then 0x104. When the next step would
      // reach 0x80000000 it wraps back to 0x100, and the loop skips values still in use.
      next_ = next_ + 4 >= 0x80000000 ? 0x100 : next_ + 4;
    } while (keys_.count(next_) != 0);
    keys_[next_] = std::move(key);
    return next_;
  }

  bool Remove(HKEY key) {
    std::lock_guard lock(mutex_);
    // This returns false for a handle that was never issued or is already closed. CloseKey turns
    // that into kErrorInvalidHandle.
    return keys_.erase(key) != 0;
  }

 private:
  std::mutex mutex_;
  std::map<HKEY, OpenKey> keys_;
  HKEY next_ = 0xFC;
};

// Appends the backslash-separated components of `text` to `path`, dropping one trailing backslash.
// Empty text adds nothing. "Software\\Trailing\\" gives {Software, Trailing}. "\\Software" and
// "a\\\\b" contain an empty component, so they give kErrorBadPathname.
LONG ParseSubKey(std::u16string_view text, KeyPath* path) {
  if (!text.empty() && text.back() == u'\\') text.remove_suffix(1);
  if (text.empty()) return kErrorSuccess;
  size_t start = 0;
  for (;;) {
    size_t slash = text.find(u'\\', start);
    // On the last component `slash` is npos. `slash - start` is then huge, and substr clamps it to
    // the rest of the text.
    std::u16string_view name = text.substr(start, slash - start);
    if (name.empty()) return kErrorBadPathname;
    if (name.size() > kMaxKeyName) return kErrorInvalidParameter;
    path->emplace_back(name);
    if (slash == std::u16string_view::npos) return kErrorSuccess;
    start = slash + 1;
  }
}

// Runs `read` on the hive of `open` with the handle's key (null when the key is missing).
template <typename Read>
LONG WithKey(const OpenKey& open, Read read) {
  // std::system_error derives from std::runtime_error, so it must be caught first. Otherwise I/O
  // failures would be reported as kErrorBadDb.
  try {
    HiveKey root = ReadHive(open.hive);
    return read(FindKey(root, open.path));
  } catch (const std::system_error&) {
    return kErrorRegistryIoFailed;
  } catch (const std::runtime_error&) {
    return kErrorBadDb;
  }
}

// The result for a handle whose key is not in the hive: a root holds nothing yet; an opened
// key was deleted by someone.
LONG MissingKey(const OpenKey& open) {
  return open.predefined ? kErrorFileNotFound : kErrorKeyDeleted;
}

// Copies the base path and appends the tail. For example, {Software} joined with {Vexa, X} gives
// {Software, Vexa, X}.
KeyPath Joined(const KeyPath& base, const KeyPath& tail) {
  KeyPath path = base;
  path.insert(path.end(), tail.begin(), tail.end());
  return path;
}

// The handle's key for a change: created when it is a root, else it must exist.
HiveKey* KeyToChange(HiveKey& root, const OpenKey& open) {
  // A root's key is made in the hive on its first write. For an opened key, null means the key has
  // been deleted.
  if (open.predefined) return &CreateKey(root, open.path);
  return FindKey(root, open.path);
}

}  // namespace

// An empty sub-key returns `key` itself and makes no new table entry, so one CloseKey releases it.
// Only a success registers a new handle, and `*result` is left untouched on failure.
LONG OpenOrCreateKey(HKEY key, std::u16string_view sub_key, bool create, HKEY* result) {
  if (result == nullptr) return kErrorInvalidParameter;
  std::optional<OpenKey> open = HandleTable::Get().Find(key);
  if (!open) return kErrorInvalidHandle;
  KeyPath sub;
  if (LONG status = ParseSubKey(sub_key, &sub); status != kErrorSuccess) return status;
  if (sub.empty()) {
    *result = key;
    return kErrorSuccess;
  }
  OpenKey target{open->hive, Joined(open->path, sub), false};
  LONG status;
  if (create) {
    status = ChangeHive(open->hive, [&](HiveKey& root, bool& changed) {
      // An existing key succeeds without marking the hive changed.
      if (FindKey(root, target.path) != nullptr) return kErrorSuccess;
      // A deleted base key is reported rather than recreated underneath the new key.
      if (KeyToChange(root, *open) == nullptr) return kErrorKeyDeleted;
      CreateKey(root, target.path);
      changed = true;
      return kErrorSuccess;
    });
  } else {
    // A missing target under an opened key triggers a second read. That read tells a deleted base
    // (kErrorKeyDeleted) or a hive error apart from a sub-key that simply does not exist.
    status = WithKey(target, [&](HiveKey* found) {
      return found != nullptr ? kErrorSuccess : kErrorFileNotFound;
    });
    if (status == kErrorFileNotFound && !open->predefined) {
      LONG base = WithKey(*open, [&](HiveKey* found) {
        return found != nullptr ? kErrorSuccess : kErrorKeyDeleted;
      });
      if (base != kErrorSuccess) status = base;
    }
  }
  if (status == kErrorSuccess) *result = HandleTable::Get().Add(std::move(target));
  return status;
}

namespace {

LONG QueryValue(HKEY key, std::u16string_view name, HiveValue* value) {
  std::optional<OpenKey> open = HandleTable::Get().Find(key);
  if (!open) return kErrorInvalidHandle;
  return WithKey(*open, [&](HiveKey* found) {
    if (found == nullptr) return MissingKey(*open);
    // FindValue matches names without regard to case, as the tests show: "Count" is read back as
    // "count".
    HiveValue* stored = found->FindValue(name);
    if (stored == nullptr) return kErrorFileNotFound;
    *value = *stored;
    return kErrorSuccess;
  });
}

}  // namespace

LONG QueryValueEx(HKEY key, std::u16string_view name, const DWORD* reserved, DWORD* type,
                  uint8_t* data, DWORD* data_size, void (*convert)(HiveValue& value)) {
  if (reserved != nullptr || (data != nullptr && data_size == nullptr)) {
    return kErrorInvalidParameter;
  }
  HiveValue value;
  LONG status = QueryValue(key, name, &value);
  if (status != kErrorSuccess) return status;
  // The type, the size and the bytes reported are those left after `convert`.
  if (convert != nullptr) convert(value);
  if (type != nullptr) *type = value.type;
  if (data_size == nullptr) return kErrorSuccess;
  // `*data_size` always receives the size needed. For example, an 8-byte value with a 4-byte
  // buffer gives kErrorMoreData and a size of 8, and the buffer is left unwritten.
  DWORD available = *data_size;
  *data_size = static_cast<DWORD>(value.data.size());
  if (data == nullptr) return kErrorSuccess;
  if (available < value.data.size()) return kErrorMoreData;
  std::memcpy(data, value.data.data(), value.data.size());
  return kErrorSuccess;
}

LONG SetValueEx(HKEY key, std::u16string name, DWORD reserved, DWORD type, const uint8_t* data,
                DWORD data_size, void (*convert)(HiveValue& value)) {
  // Null data is allowed only with a size of 0, which stores an empty value.
  if (reserved != 0 || (data == nullptr && data_size != 0)) return kErrorInvalidParameter;
  HiveValue value{
      std::move(name), type,
      std::string(reinterpret_cast<const char*>(data), data == nullptr ? 0 : data_size)};
  // `convert` runs before the handle is looked up.
  if (convert != nullptr) convert(value);
  std::optional<OpenKey> open = HandleTable::Get().Find(key);
  if (!open) return kErrorInvalidHandle;
  return ChangeHive(open->hive, [&](HiveKey& root, bool& changed) {
    HiveKey* target = KeyToChange(root, *open);
    if (target == nullptr) return kErrorKeyDeleted;
    // An existing value keeps its stored spelling of the name; only its type and data are
    // replaced.
    if (HiveValue* stored = target->FindValue(value.name)) {
      stored->type = value.type;
      stored->data = std::move(value.data);
    } else {
      target->values.push_back(std::move(value));
    }
    changed = true;
    return kErrorSuccess;
  });
}

LONG DeleteValue(HKEY key, std::u16string_view name) {
  std::optional<OpenKey> open = HandleTable::Get().Find(key);
  if (!open) return kErrorInvalidHandle;
  return ChangeHive(open->hive, [&](HiveKey& root, bool& changed) {
    // FindKey is used here, not KeyToChange, so deleting from an empty root gives
    // kErrorFileNotFound and creates nothing.
    HiveKey* target = FindKey(root, open->path);
    if (target == nullptr) return MissingKey(*open);
    if (!target->RemoveValue(name)) return kErrorFileNotFound;
    changed = true;
    return kErrorSuccess;
  });
}

LONG DeleteKey(HKEY key, std::u16string_view sub_key, bool tree) {
  std::optional<OpenKey> open = HandleTable::Get().Find(key);
  if (!open) return kErrorInvalidHandle;
  KeyPath sub;
  if (LONG status = ParseSubKey(sub_key, &sub); status != kErrorSuccess) return status;
  KeyPath path = Joined(open->path, sub);
  return ChangeHive(open->hive, [&](HiveKey& root, bool& changed) {
    HiveKey* target = FindKey(root, path);
    // With no sub-key, the handle's own key is missing. Otherwise it is the named sub-key that is
    // missing.
    if (target == nullptr) return sub.empty() ? MissingKey(*open) : kErrorFileNotFound;
    // This check comes before the predefined check, so a tree delete with no sub-key empties even
    // a root but keeps the key.
    if (tree && sub.empty()) {  // empties the key itself
      target->subkeys.clear();
      target->values.clear();
      changed = true;
      return kErrorSuccess;
    }
    if (sub.empty() && open->predefined) return kErrorAccessDenied;
    if (!tree && !target->subkeys.empty()) return kErrorAccessDenied;
    // `path` is never empty here. Either `sub` has a component, or the handle is an opened key,
    // whose path always has one. The parent exists because `target` was found below it.
    KeyPath parent_path(path.begin(), path.end() - 1);
    FindKey(root, parent_path)->RemoveSubkey(path.back());
    changed = true;
    return kErrorSuccess;
  });
}

LONG EnumKey(HKEY key, DWORD index, std::u16string* name) {
  std::optional<OpenKey> open = HandleTable::Get().Find(key);
  if (!open) return kErrorInvalidHandle;
  return WithKey(*open, [&](HiveKey* found) {
    // A root that holds nothing yet enumerates as empty.
    if (found == nullptr) return open->predefined ? kErrorNoMoreItems : kErrorKeyDeleted;
    if (index >= found->subkeys.size()) return kErrorNoMoreItems;
    *name = found->subkeys[index].name;
    return kErrorSuccess;
  });
}

LONG CloseKey(HKEY key) {
  // Roots are never in the table, so closing one always succeeds.
  if (LocateRoot(key)) return kErrorSuccess;
  return HandleTable::Get().Remove(key) ? kErrorSuccess : kErrorInvalidHandle;
}

}  // namespace vexa::platform::registry_internal
