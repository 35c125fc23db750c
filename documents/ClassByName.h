#pragma once
// Type tests by run-time class name, for entry classes that live in folders above the one asking.

class CObject;

// The object's class or one of its base classes has the name.
bool IsObjectOfClassNamed(const CObject* object, const char* className);
