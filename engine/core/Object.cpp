/*
 * Each object, copies included, takes a fresh id from one counter and its own life token, which
 * destruction flips so that Refs read empty.
 */
#include "engine/core/Object.h"

namespace Engine {

namespace {
int nextInstanceId = 1;
}

Object::Object() : Object(std::string{}) {}

Object::Object(std::string objectName)
    : instanceId(nextInstanceId++), name(std::move(objectName)), life(std::make_shared<Detail::LifeToken>()) {
}

Object::Object(const Object& other)
    : instanceId(nextInstanceId++), name(other.name), life(std::make_shared<Detail::LifeToken>()) {}

Object::~Object() {
    life->alive = false;
}

} // namespace Engine
