// content/deployment.h — the per-deployment settings: the outside links, the cross-promotion
// endpoint, the ad network's game identifier and the four leaderboard identifiers. The shipped
// values are assets/deployment.json; `daycare --deployment FILE` lays any of its keys over them.
// Bad values stop the build with a ContentError that names the file and the key.
#pragma once
#include <array>
#include <string>

namespace content {

struct Deployment {
    std::string moreGamesAndroid;
    std::string privacyPolicy;
    std::string makerPage;
    std::string promoEndpointHost;  // scheme and host (and port) of the cross-promotion endpoint
    std::string promoGameLink;      // the store page the promotion's "PlayNow" opens
    std::string adGameId;
    std::array<std::string, 4> leaderboards;
};

// The file laid over the shipped settings by every later LoadDeployment; empty for none.
void UseDeploymentFile(std::string path);

// The shipped settings of `assetsDir`, then the deployment file's keys over them. Every address
// must be http or https with a host; an unknown key, a wrong type or a bad address throws.
Deployment LoadDeployment(const std::string& assetsDir);

} // namespace content
