// A small registered datapath: an input stage, an adder core in a sub-module, a status
// counter and an output stage, on one clock with a synchronous reset.
module adder_core (
    input  wire       clk,
    input  wire [7:0] a,
    input  wire [7:0] b,
    output reg  [8:0] sum
);
    always @(posedge clk)
        sum <= a + b;
endmodule

module demo (
    input  wire       clk,
    input  wire       rst,
    input  wire [7:0] din_a,
    input  wire [7:0] din_b,
    output reg  [8:0] dout,
    output wire [3:0] led
);
    reg [7:0] in_a, in_b;
    reg [3:0] count;
    reg       rst_sync;
    wire [8:0] core_sum;

    always @(posedge clk) begin
        rst_sync <= rst;
        in_a <= din_a;
        in_b <= din_b;
        dout <= core_sum;
        if (rst_sync)
            count <= 4'd0;
        else
            count <= count + 4'd1;
    end

    adder_core u_core (.clk(clk), .a(in_a), .b(in_b), .sum(core_sum));

    assign led = count;
endmodule
