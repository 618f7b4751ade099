#pragma once
// The base of every interface that crosses a module border, the packed
// version rule, the query rule every object follows and the factory shape
// through which a module hands out its objects.
//
// Interfaces declare no virtual destructor: it would take vtable slots and
// move the operations that modules built apart call by slot.

#include "PlatformTypes.h"

#include <new>

// Packed version: major in bits 24-31, minor 16-23, revision 8-15, build 0-7.
constexpr DWORD PackVersion(BYTE major, BYTE minor, BYTE revision, BYTE build)
{
    return (DWORD(major) << 24) | (DWORD(minor) << 16) | (DWORD(revision) << 8) | DWORD(build);
}

constexpr DWORD INTERFACE_VERSION = PackVersion(1, 1, 1, 0);

constexpr BYTE GetVersionMajor(DWORD version) { return BYTE(version >> 24); }
constexpr BYTE GetVersionMinor(DWORD version) { return BYTE(version >> 16); }
constexpr BYTE GetVersionRevision(DWORD version) { return BYTE(version >> 8); }

// A request is served when major and minor are equal and the requested
// revision is not above the served one; the build byte is never compared.
constexpr bool InterfaceVersionCheck(DWORD requested, DWORD served)
{
    return GetVersionMajor(requested) == GetVersionMajor(served)
        && GetVersionMinor(requested) == GetVersionMinor(served)
        && GetVersionRevision(requested) <= GetVersionRevision(served);
}

// Every interface carries its id as `kId`; InterfaceId<I>() reads it.
template <class I>
constexpr const GUID& InterfaceId() { return I::kId; }

struct IUnknownEx {
    static constexpr GUID kId{0x92D87E91, 0x5A5B, 0x4A45, {0x8C, 0xFD, 0x38, 0x2F, 0xE6, 0xB3, 0x2B, 0x0B}};

    // True when the whole object is valid for reading and writing.
    virtual bool IsValid() = 0;
    // Destroys the whole object when it is valid; true in every case.
    virtual bool Release() = 0;
    // The requested interface of the same object, or null.
    virtual void* QueryInterface(const IID& iid, DWORD version) = 0;
};

// The query rule: the served interfaces in the order they are listed, then
// IUnknownEx answering with the first (primary) one. A refused version and an
// unknown id give the same null, without side effects.
template <class Primary, class... Others, class Object>
void* QueryServedInterface(Object* object, const IID& iid, DWORD version,
                           DWORD served = INTERFACE_VERSION)
{
    if (!InterfaceVersionCheck(version, served)) return nullptr;
    void* found = nullptr;
    auto match = [&](auto* sub, const GUID& id) {
        if (found == nullptr && SameInterfaceId(iid, id)) found = sub;
    };
    match(static_cast<Primary*>(object), InterfaceId<Primary>());
    (match(static_cast<Others*>(object), InterfaceId<Others>()), ...);
    match(static_cast<Primary*>(object), IUnknownEx::kId);
    return found;
}

// Implements IUnknownEx once for an object serving Primary and Others; its
// virtual destructor follows the interfaces' slots in the object's table.
template <class Primary, class... Others>
class CComponentObject : public Primary, public Others... {
public:
    virtual ~CComponentObject() = default;

    // A live object is reached only through a non-null pointer handed out by
    // its factory; nothing further can be tested portably.
    bool IsValid() override { return true; }

    bool Release() override
    {
        if (IsValid()) delete this;
        return true;
    }

    void* QueryInterface(const IID& iid, DWORD version) override
    {
        return QueryServedInterface<Primary, Others...>(this, iid, version);
    }
};

// The failure texts of the factory steps. They never leave the module: the
// factory catches them and answers null.
inline constexpr const char* kCreateFailedText = "创建失败";
inline constexpr const char* kQueryFailedText = "接口查询失败";

// The body of every Create<Component> export: make the object, hand out the
// requested interface, or destroy the half-made object and answer null.
template <class Object, class... Args>
void* CreateComponentObject(const IID& iid, DWORD version, Args&&... args)
{
    Object* object = nullptr;
    try {
        object = new (std::nothrow) Object(static_cast<Args&&>(args)...);
        if (object == nullptr) throw kCreateFailedText;
        void* wanted = object->QueryInterface(iid, version);
        if (wanted == nullptr) throw kQueryFailedText;
        return wanted;
    } catch (...) {
        delete object;
        return nullptr;
    }
}
