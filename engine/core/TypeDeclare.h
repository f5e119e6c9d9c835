// What a header needs to declare its types described (LEXORA_DECLARE_TYPE, LEXORA_REFLECT) and to
// define marks; the registry itself (TypeRegistry.h) is for the units that describe or look up types.
#pragma once

namespace Engine {

class TypeInfo;
template <class T> class TypeBuilder;

// Names T in the lookup of a described type's entry (LEXORA_DECLARE_TYPE).
template <class T> struct TypeTag {};

// Base of every mark (attribute) a type, field or method can carry.
class Attribute {
public:
    virtual ~Attribute() = default;
};

}  // namespace Engine

// Inside a class body: lets the type's description reach its private members.
#define LEXORA_REFLECT(Type) friend void LexoraDescribe(::Engine::TypeBuilder<Type>& t);

// In a header, at namespace scope in the type's own namespace, after the type: declares that the type
// has a description (LEXORA_TYPE in a .cpp).
#define LEXORA_DECLARE_TYPE(Type)                                  \
    void LexoraDescribeType(::Engine::TypeBuilder<Type>& t);       \
    const ::Engine::TypeInfo* LexoraTypeInfo(::Engine::TypeTag<Type>)
