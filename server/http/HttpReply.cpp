#include "server/http/HttpReply.h"

namespace vantor::server {

HttpReply HttpReply::text(std::string body, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

HttpReply HttpReply::html(std::string body)
{
    HttpReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = std::move(body);
    return reply;
}

HttpReply HttpReply::notFound(std::string_view what)
{
    return text("Not found: " + std::string(what) + "\n", 404);
}

HttpReply HttpReply::badRequest(std::string_view what)
{
    return text("Bad request: " + std::string(what) + "\n", 400);
}

} // namespace vantor::server
