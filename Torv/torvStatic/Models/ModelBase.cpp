/*
 * Keeps its own copies of a model's path and name, so the views passed in need not outlive the
 * call.
 */
#include "torvStatic/Models/ModelBase.h"

void ModelBase::SetPathAndName(std::string_view path, std::string_view name)
{
    m_path = path;
    m_name = name;
}
