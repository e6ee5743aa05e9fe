// The mock service as a server under hostile and heavy traffic on loopback:
// requests it refuses before any endpoint, idle and half-sent connections
// that must not starve it, and many clients renewing at once, each order
// charged exactly once.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "MockCommerceTestSupport.h"

namespace varnel::mock::testing {
namespace {

/// A raw loopback connection to the server; closed when destroyed.
class RawConnection {
 public:
  explicit RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { ::close(socket_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool send(const std::string& bytes) {
    return connected_ && ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  /// What the server sends until it closes, or until it stays silent for two seconds.
  std::string receive() {
    std::string received;
    char buffer[4096];
    pollfd readable{socket_, POLLIN, 0};
    while (::poll(&readable, 1, 2000) > 0) {
      const ssize_t count = ::recv(socket_, buffer, sizeof buffer, 0);
      if (count <= 0) break;
      received.append(buffer, static_cast<std::size_t>(count));
    }
    return received;
  }

 private:
  int socket_;
  bool connected_ = false;
};

std::string accountsPath() { return std::string("/profile/guests/") + kGuestKuid + "/payment-accounts"; }

TEST_F(MockCommerceTest, MalformedRequestsAndTokensGetABookingErrorBeforeAnyEndpointAndOptionsIsANoOp) {
  const std::string token = kToken;
  struct Case {
    const char* name;
    std::string request;
    int status;
    std::string typeId;
  };
  const std::vector<Case> cases = {
      {"unknown method", "BREW " + accountsPath() + " HTTP/1.1\r\nConnection: close\r\nHost: h\r\n\r\n", 405, "METHOD_NOT_ALLOWED"},
      {"method not served", "TRACE " + accountsPath() + " HTTP/1.1\r\nConnection: close\r\nHost: h\r\n\r\n", 405, "METHOD_NOT_ALLOWED"},
      {"a client's no-op, without a token", "OPTIONS * HTTP/1.1\r\nConnection: close\r\nHost: h\r\n\r\n", 204, ""},
      {"no Host", "GET " + accountsPath() + " HTTP/1.1\r\nConnection: close\r\nAuthorization: Bearer " + token + "\r\n\r\n", 400,
       "INVALID_REQUEST"},
      {"two lengths", "POST /commerce/guests/x/orders HTTP/1.1\r\nConnection: close\r\nHost: h\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\n{}abc",
       400, "INVALID_REQUEST"},
      {"length beside chunks",
       "POST /commerce/guests/x/orders HTTP/1.1\r\nConnection: close\r\nHost: h\r\nContent-Length: 2\r\nTransfer-Encoding: chunked\r\n\r\n{}", 400,
       "INVALID_REQUEST"},
      {"scheme in lower case", "GET " + accountsPath() + " HTTP/1.1\r\nConnection: close\r\nHost: h\r\nAuthorization: bearer " + token + "\r\n\r\n",
       200, ""},
      {"scheme in upper case", "GET " + accountsPath() + " HTTP/1.1\r\nConnection: close\r\nHost: h\r\nAuthorization: BEARER " + token + "\r\n\r\n",
       200, ""},
      {"another scheme", "GET " + accountsPath() + " HTTP/1.1\r\nConnection: close\r\nHost: h\r\nAuthorization: Basic " + token + "\r\n\r\n", 401,
       "UNAUTHORIZED"},
      {"token in another case", "GET " + accountsPath() + " HTTP/1.1\r\nConnection: close\r\nHost: h\r\nAuthorization: Bearer MOCK-TOKEN-4F21AA07-5D8C\r\n\r\n",
       401, "UNAUTHORIZED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection connection(server().port());
    ASSERT_TRUE(connection.send(c.request));
    const std::string answer = connection.receive();
    int status = 0;
    ASSERT_EQ(std::sscanf(answer.c_str(), "HTTP/1.1 %d", &status), 1) << answer;
    EXPECT_EQ(status, c.status);
    if (c.typeId.empty()) continue;
    const Json body = Json::parse(answer.substr(answer.find("\r\n\r\n") + 4), nullptr, false);
    ASSERT_TRUE(body.is_object()) << answer;
    EXPECT_EQ(body["errors"][0].value("typeId", ""), c.typeId);
  }
}

TEST_F(MockCommerceTest, PipelinedRequestsAreAnsweredInTheOrderSent) {
  const std::string token = kToken;
  const std::string body = orderBody("AP-100201", true).dump();
  RawConnection connection(server().port());
  ASSERT_TRUE(connection.send(
      "GET " + accountsPath() + " HTTP/1.1\r\nHost: h\r\nAuthorization: Bearer " + token + "\r\n\r\n" +
      "POST /commerce/guests/" + kGuestKuid + "/orders HTTP/1.1\r\nHost: h\r\nAuthorization: Bearer " + token +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body +
      "GET " + accountsPath() + " HTTP/1.1\r\nHost: h\r\nAuthorization: Bearer wrong\r\n\r\n" +
      "OPTIONS * HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n"));
  const std::string answers = connection.receive();
  std::vector<int> statuses;
  for (std::size_t at = answers.find("HTTP/1.1 "); at != std::string::npos; at = answers.find("HTTP/1.1 ", at + 1)) {
    statuses.push_back(std::atoi(answers.c_str() + at + 9));
  }
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 401, 204})) << answers;
  EXPECT_EQ(server().journal().size(), 4u);
}

TEST_F(MockCommerceTest, IdleAndHalfSentConnectionsDoNotStarveANewClient) {
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 40; ++i) held.push_back(std::make_unique<RawConnection>(server().port()));
  for (int i = 0; i < 20; ++i) {
    held.push_back(std::make_unique<RawConnection>(server().port()));
    ASSERT_TRUE(held.back()->send("GET " + accountsPath() + " HTTP/1.1\r\nConnection: close\r\nHost: h\r\n"));
  }
  // Shorter than the time the server gives an idle or slow connection: only
  // a free thread can answer within it.
  httplib::Client fresh("127.0.0.1", server().port());
  fresh.set_connection_timeout(2, 0);
  fresh.set_read_timeout(2, 0);
  auto answer = fresh.Get(accountsPath().c_str(), auth());
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200);
}

TEST_F(MockCommerceTest, FiftyClientsRenewAThousandPassesEachChargedOnce) {
  constexpr int kClients = 50;
  constexpr int kRenewalsEach = 20;
  MockCommerceOptions options;
  options.guest = sampleGuest();
  ENTMEntitlementRef pass;
  for (const auto& entitlement : options.guest.entitlements) {
    if (entitlement && entitlement->productInstanceId == "AP-100201") pass = entitlement;
  }
  ASSERT_TRUE(pass);
  for (int i = 0; i < kClients * kRenewalsEach; ++i) {
    auto copy = std::make_shared<ENTMEntitlement>(*pass);
    copy->productInstanceId = "AP-LOAD-" + std::to_string(i);
    copy->barcodeString = std::to_string(8000000 + i);
    options.guest.entitlements.push_back(std::move(copy));
  }
  startServer(std::move(options));

  std::atomic<int> confirmed{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client connection("127.0.0.1", server().port());
      connection.set_read_timeout(30, 0);
      for (int r = 0; r < kRenewalsEach; ++r) {
        const std::string passId = "AP-LOAD-" + std::to_string(c * kRenewalsEach + r);
        auto order = connection.Post((std::string("/commerce/guests/") + kGuestKuid + "/orders").c_str(), auth(),
                                     orderBody(passId, true).dump(), "application/json");
        if (!order || order->status != 200) {
          ADD_FAILURE() << passId << ": " << (order ? std::to_string(order->status) + " " + order->body : httplib::to_string(order.error()));
          continue;
        }
        const std::string id = Json::parse(order->body, nullptr, false).value("id", "");
        auto paid = connection.Post(checkoutPath(id).c_str(), auth(), checkoutBody("0").dump(), "application/json");
        if (paid && paid->status == 200) ++confirmed;
      }
    });
  }
  for (auto& client : clients) client.join();
  EXPECT_EQ(confirmed.load(), kClients * kRenewalsEach);
  const auto charges = server().charges();
  EXPECT_EQ(charges.size(), static_cast<std::size_t>(kClients * kRenewalsEach));
  for (const auto& [order, count] : charges) EXPECT_EQ(count, 1) << order;
}

}  // namespace
}  // namespace varnel::mock::testing
