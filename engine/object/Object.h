#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{

class Object;
class TypeInfo;

// Shared by an object and every Ref to it; the object clears it when it is deleted.
struct ObjectHandle
{
    Object* object = nullptr;
};

// Base of everything a scene holds and a Ref can name: objects and their components.
class Object
{
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    virtual void SetName(std::string_view name) { _name = name; }
    std::uint64_t Id() const { return _id; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return _handle; }

    // The class's own description (fields and bindable operations); see TypeInfo.h.
    virtual const TypeInfo& Type() const = 0;

    // True once Destroy was asked for; the object still lives until the end of the frame.
    bool IsDestroying() const { return _destroying; }

protected:
    void MarkDestroying() { _destroying = true; }

private:
    std::string _name;
    std::uint64_t _id = 0;
    std::shared_ptr<ObjectHandle> _handle;
    bool _destroying = false;

    friend class Application;
};

} // namespace engine
